/*
 * Checks the HP bookkeeping and the damage numbers of a single enemy. The first two tests pass
 * their factors in directly. The last one takes them from the level and difficulty services, which
 * are shared singletons and therefore have to be reset before use.
 */
#include "battle/enemies/waves/enemy_unit_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/enemies/waves/adaptive_difficulty_service.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "tests/battle/enemies/waves/shipped_tables.h"

namespace {

using game::EnemyUnitData;

TEST(EnemyUnitData, DamageIsTheProductInDoubleTruncatedTowardZero) {
    struct Case {
        double row;
        float level;
        float fire;
        int damage;
    };
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    // The product stays in double until the final cut to a whole number: 20 x 1.37 x 1.05 = 28.77
    // gives 28. A NaN factor gives 0, and a product too large for an int gives the largest int.
    const Case cases[] = {
        {10.0, 1.25f, 0.97f, 12},  // 12.125
        {10.0, 1.25f, 1.0f, 12},  {6.0, 1.0f, 1.0f, 6},  {10.0, 1.03f, 1.0f, 10},
        {20.0, 1.37f, 1.05f, 28},  // 28.77
        {0.0, 2.0f, 1.0f, 0},     {10.0, kNan, 1.0f, 0}, {1e30, 1.0f, 1.0f, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyUnitData::DamageProduct(c.row, c.level, c.fire), c.damage) << c.row << " " << c.level;
}

TEST(EnemyUnitData, HpTakesTheFactorAndHealingStopsAtFull) {
    EnemyUnitData data;
    // These hits are counted before Init on purpose, to show that Init sets both counters back to
    // zero.
    data.AddHit();
    data.AddDeathHit();
    data.Init(100, 0.96f);
    EXPECT_FLOAT_EQ(data.CurrentHp, 96.0f);
    EXPECT_FLOAT_EQ(data.MaxHp, 96.0f);
    EXPECT_EQ(data.GetTotalHits(), 0);
    EXPECT_EQ(data.GetDeathHits(), 0);
    EXPECT_FALSE(data.CanBeHealed());
    data.AddHp(-50.0f);  // full: unchanged, even for a negative amount
    EXPECT_FLOAT_EQ(data.CurrentHp, 96.0f);
    // 96 - 40.5 leaves 55.5, and healing by 10 gives 65.5. The next 1000 stop at 96.
    data.ReduceHp(40.5f);
    EXPECT_TRUE(data.CanBeHealed());
    data.AddHp(10.0f);
    EXPECT_FLOAT_EQ(data.CurrentHp, 65.5f);
    data.AddHp(1000.0f);
    EXPECT_FLOAT_EQ(data.CurrentHp, 96.0f);
    data.ReduceHp(10.0f);
    // A negative amount does take HP away once the unit is below full, but it stops at 0.
    data.AddHp(-1000.0f);
    EXPECT_FLOAT_EQ(data.CurrentHp, 0.0f);
}

TEST(EnemyUnitData, DamageAndHpFollowTheLevelAndTheDifficultyServices) {
    waves_test::LoadShippedTablesIntoTheGame();
    game::LevelProgressService::ResetForTests();  // no streaks
    game::LevelProgressService& progress = game::LevelProgressService::Instance();
    progress.SetReachedLevel(2);
    progress.SelectLevel(2);
    game::LevelConfigService::Instance().ClearForTests();
    // The text is a list of level:factor pairs, so the attack of level 2 is multiplied by 1.25.
    game::LevelConfigService::Instance().SetAttackOverrides("2:1.25");

    EnemyUnitData data;
    data.Config.Attack = 10.0;
    data.Init(100);  // no streak: both factors 1
    EXPECT_FLOAT_EQ(data.MaxHp, 100.0f);
    EXPECT_EQ(data.GetAttackDamage(), 12);  // 12.5

    progress.RecordResult(false);
    progress.RecordResult(false);  // fail mode, step 1
    ASSERT_EQ(game::AdaptiveDifficultyService::Instance().GetMode(), 2);
    // MaxHp was fixed by the earlier Init, so the unit has to be set up again to pick up the
    // fail-mode factor of 0.96.
    data.Init(100);
    EXPECT_FLOAT_EQ(data.MaxHp, 96.0f);
    EXPECT_EQ(data.GetAttackDamage(), 12);  // 10 x 1.25 x 0.97 = 12.125
    data.Config.BossGunDamage = 100.0;
    EXPECT_EQ(data.GetBossGunDamage(), 121);  // 121.25
    // The override lives in a shared service and would otherwise reach later tests.
    game::LevelConfigService::Instance().ClearForTests();
}

}  // namespace
