// The planner driven the way the battle start drives it: the game's tables, level services, hooks and the
// battle's plan stream.
#include <gtest/gtest.h>

#include <vector>

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/random/battle_random.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "engine/core/log.h"
#include "tests/battle/enemies/waves/shipped_tables.h"

namespace {

using game::BestMainGun;
using game::EnemyWavePlanService;
using game::LevelConfigService;
using game::LevelProgressService;
using game::PlannedEnemyData;

// Holds one planner and feeds it through the shared services. Their overrides are cleared before
// and after each test, because they outlive the fixture.
class PlanFromServices : public testing::Test {
protected:
    void SetUp() override {
        waves_test::LoadShippedTablesIntoTheGame();
        ASSERT_TRUE(game::ConfigLoader::Instance().IsComplete());
        LevelConfigService::Instance().ClearForTests();
        LevelProgressService::Instance().SetReachedLevel(1);
        // This gun does 20 / 0.12 = 166.67 damage per second, cut to the 166 that the expected HP
        // values below are built on.
        planner_.SetBestMainGunSource([] { return BestMainGun{.fireInterval = 0.12f, .attack = 20.0f}; });
    }
    void TearDown() override { LevelConfigService::Instance().ClearForTests(); }

    // The level is selected first, since GetLevelEnemyConfig takes no argument and depends on that
    // choice. The stream is reseeded on each call, so a plan depends on the seed and level and not
    // on earlier plans. The returned list belongs to the planner, and the next call replaces it.
    const std::vector<PlannedEnemyData>& PlanLevel(int level, std::uint64_t seed = 7) {
        LevelProgressService::Instance().SelectLevel(level);
        game::BattleRandom::Instance().Reseed(seed, level);
        planner_.Plan(LevelConfigService::Instance().GetLevelEnemyConfig());
        return planner_.GetPlannedEnemies();
    }
    static std::vector<int> Hps(const std::vector<PlannedEnemyData>& plan) {
        std::vector<int> out;
        for (const PlannedEnemyData& e : plan) out.push_back(e.Hp);
        return out;
    }

    EnemyWavePlanService planner_;
};

TEST_F(PlanFromServices, TheBestMainGunHookSetsTheDamagePerSecond) {
    EXPECT_EQ(Hps(PlanLevel(2)), (std::vector<int>{149, 103, 149, 149, 83, 149}));
    EXPECT_EQ(planner_.GetDps(), 166);

    // Without a source the planner falls back to 1 damage per second. Two plans follow, but the
    // message may appear only once.
    planner_.SetBestMainGunSource(nullptr);
    engine::LogCapture log;
    (void)PlanLevel(2);
    (void)PlanLevel(2);
    EXPECT_EQ(planner_.GetDps(), 1);
    EXPECT_EQ(log.Count("no best-main-gun source"), 1);
}

TEST_F(PlanFromServices, RemoteCountsOverrideTheRowOfTheirLevelOnly) {
    // The text lists level:count pairs. The pair for level 5 must not touch level 2.
    LevelConfigService::Instance().SetEnemyMaxOverrides("2:3,5:1");
    // The ordinary plan of level 2 has six enemies, as the first test shows, so three means that
    // the override did the cutting.
    EXPECT_EQ(PlanLevel(2).size(), 3u);
    LevelConfigService::Instance().SetEnemyMinOverrides("2:9");
    EXPECT_EQ(PlanLevel(2).size(), 3u);  // the maximum cuts after the padding
    LevelConfigService::Instance().ClearForTests();
    LevelConfigService::Instance().SetEnemyMinOverrides("2:9");
    EXPECT_EQ(PlanLevel(2).size(), 6u);  // the row's maximum of 6 still holds
}

TEST_F(PlanFromServices, TheTutorialPlanNeedsTheHookToReportTheLessonUnfinished) {
    EXPECT_TRUE(planner_.IsTutorialFinished());  // no tutorial service installed: finished
    EXPECT_FALSE(planner_.IsTutorialPlan());
    (void)PlanLevel(1);
    EXPECT_FALSE(planner_.IsTutorialPlan());

    planner_.SetTutorialFinishedSource([] { return false; });
    // The tutorial plan takes the unfinished lesson together with level 1 as the highest level
    // reached. The HP are cut to whole numbers: 0.6 x 166 = 99.6 gives 99 and 0.7 x 166 = 116.2
    // gives 116.
    EXPECT_EQ(Hps(PlanLevel(1)), (std::vector<int>{83, 99, 116}));  // 0.5, 0.6 and 0.7 s at 166
    EXPECT_TRUE(planner_.IsTutorialPlan());

    LevelProgressService::Instance().SetReachedLevel(2);  // replaying level 1 later: the ordinary plan
    (void)PlanLevel(1);
    EXPECT_FALSE(planner_.IsTutorialPlan());
}

TEST_F(PlanFromServices, TheSameRunSeedPlansTheSameLevelAgain) {
    // This has to be a copy: a reference would show the second plan and the comparison would
    // always succeed.
    const std::vector<PlannedEnemyData> first = PlanLevel(13, 7);
    EXPECT_EQ(PlanLevel(13, 7), first);
    EXPECT_NE(PlanLevel(13, 8), first);
}

}  // namespace
