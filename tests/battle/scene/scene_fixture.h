// tests/battle/scene/scene_fixture.h: a headless runtime with small level and obstacle tables, a recorder of
// the loading notifications, and builders for hand-made areas (markers and cover).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/scene/scene_service.h"
#include "engine/runtime/runtime.h"

namespace scene_test {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Level 1 of a one-row level table: scene id, cover HP rate and cover damage rate.
    static void UseLevel(int sceneId, double hpRate = 1.0, double damageRate = 1.0);
    void Step(int frames = 1);
    // Names of the loading notifications heard so far.
    [[nodiscard]] const std::vector<std::string>& Heard() const;

    // An obstacle "name" with a box mesh child (colour rgba) carrying a collider; started on the next Step.
    game::CoverObstacle& MakeObstacle(const std::string& name, game::ObstacleKind kind,
                                      engine::Transform* parent, bool withLabel = false);
    engine::GameObject& MakeCoverPoint(const std::string& name, engine::Transform& parent, glm::vec3 position,
                                       game::EnemyPositionKind kind, bool occupied = false,
                                       bool patrolTaken = false);

    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace scene_test
