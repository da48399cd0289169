// Every shipped level scene has the boss's spawn and cover points, and each boss cover point a flight path of
// at least two distinct points that ends on the point itself, so the entrance blend is well defined.
#include <string>

#include <gtest/gtest.h>

#include "battle/scene/scene_service.h"
#include "tests/support/level_scene_harness.h"

namespace {

using game::EnemyPositionKind;

TEST(BossSceneContent, EveryBossCoverPointHasAFlightPathEndingOnIt) {
    testing_support::LevelSceneHarness harness;
    int scenes = 0;
    // The first level of each scene row: the harbour, desert and factory, and the two rows that reuse them.
    for (int level : {1, 11, 21, 31, 41}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(harness.OpenLevel(level));
        game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        ASSERT_TRUE(area.enemySpawnPoints.contains(EnemyPositionKind::Boss));
        ASSERT_TRUE(area.enemyCoverPoints.contains(EnemyPositionKind::Boss));
        EXPECT_FALSE(area.enemySpawnPoints.at(EnemyPositionKind::Boss).empty());
        for (const auto& h : area.enemyCoverPoints.at(EnemyPositionKind::Boss)) {
            const game::EnemyCoverPoint* cover = h.Get();
            ASSERT_NE(cover, nullptr);
            const auto& path = cover->bossPath;
            ASSERT_GE(path.size(), 2u);
            for (const auto& p : path) ASSERT_NE(p.Get(), nullptr);
            const glm::vec3 last = path.back()->Position();
            EXPECT_GE(glm::distance(path[path.size() - 2]->Position(), last), 0.001f);
            EXPECT_LT(glm::distance(last, cover->GetTransform().Position()), 0.01f);
        }
        ++scenes;
    }
    EXPECT_EQ(scenes, 5);
}

}  // namespace
