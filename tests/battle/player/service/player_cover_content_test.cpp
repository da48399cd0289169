// The shipped level scenes against the player's cover choice: the player's cover obstacle is picked from
// the area's first two obstacles only, so at every player cover point of every scene the one picked must be
// the nearest of all the area's obstacles (a third obstacle nearer to a cover point would leave the player
// hit through cover he is not behind, or safe behind cover he is not at).
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "battle/player/service/player_service.h"
#include "battle/player/unit/player_unit.h"
#include "battle/scene/cover_obstacle.h"
#include "battle/scene/scene_service.h"
#include "engine/core/game_object.h"
#include "tests/support/level_scene_harness.h"

namespace {

using game::PlayerService;

glm::vec3 AimPoint(const game::CoverObstacle& obstacle) {
    const engine::Transform* hit = obstacle.HitPoint();
    return hit != nullptr ? hit->Position() : obstacle.GetTransform().Position();
}

class ShippedPlayerCover : public ::testing::TestWithParam<int> {
protected:
    ShippedPlayerCover() { PlayerService::ResetForTests(); }
    ~ShippedPlayerCover() override {
        PlayerService::Instance().Player.Reset();
        PlayerService::ResetForTests();
    }
    testing_support::LevelSceneHarness harness_;
};

TEST_P(ShippedPlayerCover, TheChosenObstacleIsTheNearestAtEveryPlayerCoverPoint) {
    ASSERT_TRUE(harness_.OpenLevel(GetParam()));
    game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
    ASSERT_GE(area.obstacles.Size(), 2u);
    ASSERT_FALSE(area.playerCoverPoints.empty());
    // A bare body stands in for the player: the choice reads only where he is.
    engine::GameObject& body = engine::GameObject::Create("StandIn");
    PlayerService::Instance().Player = &body.AddComponent<game::PlayerUnit>();

    for (const auto& handle : area.playerCoverPoints) {
        const game::PlayerCoverPoint* point = handle.Get();
        ASSERT_NE(point, nullptr);
        const glm::vec3 at = point->GetTransform().Position();
        body.GetTransform().SetPosition(at);
        game::CoverObstacle* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < area.obstacles.Size(); ++i) {
            game::CoverObstacle* obstacle = area.obstacles.At(i);
            ASSERT_NE(obstacle, nullptr);
            const float d = glm::distance(AimPoint(*obstacle), at);
            if (d < best) {
                best = d;
                nearest = obstacle;
            }
        }
        game::CoverObstacle* chosen = PlayerService::Instance().GetCoverObstacle();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen, nearest) << "cover point '" << point->GetGameObject().Name() << "' picks '"
                                   << chosen->GetGameObject().Name() << "', nearest is '"
                                   << nearest->GetGameObject().Name() << "'";
    }
}

// One level of each shipped scene.
INSTANTIATE_TEST_SUITE_P(Scenes, ShippedPlayerCover, ::testing::Values(1, 11, 21));

}  // namespace
