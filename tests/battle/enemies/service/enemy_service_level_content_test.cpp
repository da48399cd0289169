// The shipped level scenes against the shipped plans: every position kind a level's plan can bring in
// has spawn points and at least MaxAlive + 2 cover points, on the nav mesh and reachable from the spawns,
// so a full battle never waits for a point.
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/scene/scene_service.h"
#include "core/data/config_loader.h"
#include "engine/nav/navigation.h"
#include "tests/support/level_scene_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using game::EnemyPositionKind;

// Position kinds a level can use: those of its enemy kinds' rows, and its boss's.
std::set<int> KindsOfLevel(const game::LevelEnemyConfigRow& enemies, const game::LevelConfigRow& level) {
    const auto& rows = game::ConfigLoader::Instance().EnemyRows();
    std::set<int> kinds;
    for (const game::EnemyConfigRow& row : rows) {
        for (int unitKind : enemies.EnemyKinds) {
            if (row.UnitKind == unitKind) kinds.insert(row.PositionKind);
        }
        if (level.BossEnemyId != 0 && row.EnemyId == level.BossEnemyId) kinds.insert(row.PositionKind);
    }
    return kinds;
}

TEST(EnemyServiceLevelContent, EveryPlannedPositionKindHasSpawnsAndEnoughReachableCovers) {
    testing_support::LevelSceneHarness harness;
    game::ConfigLoader& tables = game::ConfigLoader::Instance();
    for (const char* table : {"Enemy_cs_Config", "LevelEnemy_cs_Config"}) {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" /
                         (std::string(table) + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(tables.ParseTable(table, text)) << table;
    }
    const auto& levels = tables.LevelRows();
    const auto& levelEnemies = tables.LevelEnemyRows();
    ASSERT_FALSE(levels.empty());
    // One level per scene is opened; every level of that scene is checked against it.
    std::map<int, std::vector<int>> levelsByScene;
    int checked = 0;
    for (std::size_t i = 0; i < levels.size() && i < levelEnemies.size(); ++i)
        levelsByScene[levels[i].SceneId].push_back(static_cast<int>(i) + 1);
    for (const auto& [sceneId, sceneLevels] : levelsByScene) {
        SCOPED_TRACE("scene " + std::to_string(sceneId));
        ASSERT_TRUE(harness.OpenLevel(sceneLevels.front()));
        game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        engine::Navigation& nav = engine::Navigation::Of(harness.World());
        ASSERT_TRUE(nav.HasMesh());
        for (int level : sceneLevels) {
            const game::LevelEnemyConfigRow& enemies = levelEnemies[static_cast<std::size_t>(level - 1)];
            const game::LevelConfigRow& row = levels[static_cast<std::size_t>(level - 1)];
            for (int kindValue : KindsOfLevel(enemies, row)) {
                SCOPED_TRACE("level " + std::to_string(level) + " kind " + std::to_string(kindValue));
                const auto kind = static_cast<EnemyPositionKind>(kindValue);
                ++checked;
                ASSERT_TRUE(area.enemySpawnPoints.contains(kind));
                ASSERT_TRUE(area.enemyCoverPoints.contains(kind));
                const auto& covers = area.enemyCoverPoints.at(kind);
                const std::size_t wanted =
                    kind == EnemyPositionKind::Boss ? 1u : static_cast<std::size_t>(enemies.MaxAlive) + 2u;
                EXPECT_GE(covers.size(), wanted);
                if (kind == EnemyPositionKind::Boss) continue;  // the boss flies
                for (const auto& cover : covers) {
                    const glm::vec3 to = cover.Get()->GetTransform().Position();
                    EXPECT_TRUE(nav.SamplePosition(to, 0.5f).has_value())
                        << cover.Get()->GetGameObject().Name() << " is off the nav mesh";
                    for (const auto& spawn : area.enemySpawnPoints.at(kind)) {
                        EXPECT_TRUE(nav.IsReachable(spawn.Get()->GetTransform().Position(), to, 1.0f))
                            << spawn.Get()->GetGameObject().Name() << " to "
                            << cover.Get()->GetGameObject().Name();
                    }
                }
            }
        }
    }
    EXPECT_GE(checked, static_cast<int>(levels.size())) << "every level uses at least one position kind";
}

}  // namespace
