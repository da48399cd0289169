/*
 * Checks how a level's HP budget is turned into a list of enemies for a gun of given damage per
 * second. The budget is split over three rounds, and each round draws enemies measured in seconds
 * of fire until its share or a count limit is reached. Count limits, caps per kind, the boss and
 * the tutorial are then tested as exceptions to that path. Most tests use made-up rows whose
 * ranges have equal ends, so the HP can be worked out by hand and the random stream does not
 * matter.
 */
#include "battle/enemies/waves/enemy_wave_plan_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "tests/battle/enemies/waves/shipped_tables.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::EnemyConfigRow;
using game::EnemyWavePlanService;
using game::LevelEnemyConfigRow;
using game::PlannedEnemyData;
using game::WavePlanInputs;

// Each list is the lower and upper end of the range drawn for that round, in seconds of fire. The
// planner multiplies the draw by the damage per second to get HP.
EnemyConfigRow KindRow(int unitKind, std::vector<double> first, std::vector<double> second,
                       std::vector<double> third) {
    EnemyConfigRow row;
    row.UnitKind = unitKind;
    row.FirstRoundHitsToKill = std::move(first);
    row.SecondRoundHitsToKill = std::move(second);
    row.ThirdRoundHitsToKill = std::move(third);
    return row;
}

// Kind 1 always draws exactly `hits` seconds; kinds 2 and 3 exactly 1.
std::vector<EnemyConfigRow> FixedRows(double hits = 1.0) {
    return {KindRow(1, {hits, hits}, {hits, hits}, {hits, hits}), KindRow(2, {1, 1}, {1, 1}, {1, 1}),
            KindRow(3, {1, 1}, {1, 1}, {1, 1})};
}

// The defaults switch the limits off: one kind, no caps because "-1" ends the list at once, and a
// maximum far above what three rounds can hold. A test then sets only the field it is about.
LevelEnemyConfigRow Row(int level, int totalHp, int minCount = 0, int maxCount = 1000) {
    LevelEnemyConfigRow row;
    row.LevelId = level;
    row.EnemyKinds = {1};
    row.EnemyKindWeights = {1};
    row.EnemyKindCaps = {"-1"};
    row.MinEnemyCount = minCount;
    row.MaxEnemyCount = maxCount;
    row.TotalHpBudget = totalHp;
    return row;
}

// Copies of the results, because PlanOf's planner is gone when it returns.
struct Planned {
    std::vector<PlannedEnemyData> enemies;
    int bossHp = 0;
};

Planned PlanOf(const LevelEnemyConfigRow& row, const std::vector<EnemyConfigRow>& enemyRows, int dps,
               std::uint64_t seed = 1, WavePlanInputs inputs = {}) {
    inputs.dps = dps;
    // Raised to at least the row's own level, so the inputs never describe a player who has not
    // reached the level being planned.
    inputs.reachedLevel = std::max(inputs.reachedLevel, row.LevelId);
    inputs.enemyRows = enemyRows;
    EnemyWavePlanService planner;
    // A fresh generator for each plan: two calls with the same seed and the same rows give the
    // same enemies.
    engine::Random random(seed);
    planner.Plan(row, inputs, random);
    return {planner.GetPlannedEnemies(), planner.GetBossHp()};
}

// Pulls one whole-number field out of every enemy, so a test can compare a column of the plan with
// a plain list.
std::vector<int> Field(const std::vector<PlannedEnemyData>& plan, int PlannedEnemyData::*field) {
    std::vector<int> out;
    for (const PlannedEnemyData& e : plan) out.push_back(e.*field);
    return out;
}

int CountKind(const std::vector<PlannedEnemyData>& plan, int kind) {
    return static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [kind](const auto& e) { return e.UnitKind == kind; }));
}

TEST(EnemyWavePlanService, SizeComesFromTheHitsWidenedToDouble) {
    struct Case {
        float hits;
        int size;
    };
    // The limits 1.1, 1.8 and 1.9 are doubles. 1.1f widens to about 1.10000002 and falls above its
    // limit, while 1.9f widens to about 1.89999998 and stays below. Comparing in float would move
    // both to the other side.
    const Case cases[] = {
        {0.5f, 1},       {1.0999999f, 1}, {1.1f, 2},  // 1.1f is a little above 1.1
        {1.5f, 2},       {1.8f, 2},                   // 1.8f is a little below 1.8
        {1.81f, 1},      {1.85f, 1},      {1.9f, 1},  // the gap (1.8, 1.9) gives 1; 1.9f is below 1.9
        {1.9000001f, 3}, {2.0f, 3},       {3.5f, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyWavePlanService::GetSize(c.hits), c.size) << c.hits;
}

TEST(EnemyWavePlanService, RoundsAddAtMostTwentyEnemiesEachAboveTheEasyLevels) {
    const auto rows = FixedRows();
    const Planned p = PlanOf(Row(12, 10000), rows, 100);
    // Budgets 3000, 4000 and 3000: twenty 100-HP enemies use only 2000 of each.
    ASSERT_EQ(p.enemies.size(), 60u);
    // The fields are serial, enemy id, kind, size, HP, hits and round. The enemy id is (kind - 1)
    // x 3 + size, so kind 1 of size 1 is id 1. Serials run on through the rounds, and index 20 is
    // the first enemy of round 2.
    for (std::size_t i = 0; i < p.enemies.size(); ++i) {
        const PlannedEnemyData& e = p.enemies[i];
        EXPECT_EQ(e,
                  PlannedEnemyData(static_cast<int>(i) + 1, 1, 1, 1, 100, 1.0f, static_cast<int>(i) / 20 + 1))
            << i;
    }
    EXPECT_EQ(p.bossHp, 0);
}

// On an easy level a round also ends once the whole plan holds five enemies. Later rounds are not
// skipped, which gives 5 + 1 + 1 = 7 here instead of sixty.
TEST(EnemyWavePlanService, EasyLevelsStopEachRoundOnceThePlanHoldsFive) {
    const auto rows = FixedRows();
    const Planned p = PlanOf(Row(5, 10000), rows, 100);
    // Round 1 stops at five; rounds 2 and 3 still add one each, the third planned as round 1.
    EXPECT_EQ(Field(p.enemies, &PlannedEnemyData::Round), (std::vector<int>{1, 1, 1, 1, 1, 2, 1}));
    EXPECT_EQ(Field(p.enemies, &PlannedEnemyData::Hp), std::vector<int>(7, 100));
}

// Level 8 is the last easy level and level 9 the first hard one. The three ranges differ, so the
// hits of an enemy reveal which round's range it was drawn from.
TEST(EnemyWavePlanService, ThirdRoundOfAnEasyLevelUsesTheFirstRoundRange) {
    const std::vector<EnemyConfigRow> rows = {KindRow(1, {1.0, 1.0}, {1.5, 1.5}, {2.0, 2.0})};
    const Planned easy = PlanOf(Row(8, 1000), rows, 100);
    ASSERT_FALSE(easy.enemies.empty());
    EXPECT_EQ(easy.enemies.back().Round, 1);
    EXPECT_EQ(easy.enemies.back().Hits, 1.0f);
    const Planned hard = PlanOf(Row(9, 1000), rows, 100);
    const auto third =
        std::find_if(hard.enemies.begin(), hard.enemies.end(), [](const auto& e) { return e.Round == 3; });
    ASSERT_NE(third, hard.enemies.end());
    // The third round's share of 1000 is 300 HP, so the drawn 2.0 (200 HP) fits and is not
    // clipped.
    EXPECT_EQ(third->Hits, 2.0f);
    EXPECT_EQ(third->EnemyId, 3);
}

TEST(EnemyWavePlanService, AnEnemyThatOverrunsTheBudgetIsClippedButKeepsItsDrawnSize) {
    const auto rows = FixedRows(2.0);
    // Total 500: the first round's budget is 150, so the drawn 2.0 (200 HP) becomes 1.5 and 150 HP.
    const Planned clipped = PlanOf(Row(12, 500), rows, 100);
    ASSERT_FALSE(clipped.enemies.empty());
    // The size comes from the draw and not from the clipped value: 2.0 is size 3, although 1.5
    // alone would be size 2.
    EXPECT_EQ(clipped.enemies[0], PlannedEnemyData(1, 3, 1, 3, 150, 1.5f, 1));
    EXPECT_EQ(clipped.enemies[1].Round, 2);  // the budget is used up: round 1 holds one enemy

    // Total 67: a budget of 20 gives max(0.2, 0.5) = 0.5 and 50 HP, more than the budget.
    const Planned floor = PlanOf(Row(12, 67), FixedRows(1.0), 100);
    ASSERT_FALSE(floor.enemies.empty());
    // A clipped enemy never falls below half a second of fire, so the round overspends its 20 HP
    // by 30.
    EXPECT_EQ(floor.enemies[0], PlannedEnemyData(1, 1, 1, 1, 50, 0.5f, 1));
}

// Uses the shipped rows of level 2, so a change to those tables changes the expected numbers here.
TEST(EnemyWavePlanService, LevelTwoPlansNineTenthsOfASecondInSinglePrecision) {
    const LevelEnemyConfigRow& row = waves_test::ShippedLevelEnemyRow(2);
    const std::vector<EnemyConfigRow> rows(waves_test::ShippedTables().EnemyRows());
    WavePlanInputs inputs;
    inputs.hpFactor = waves_test::ShippedHpFactor(2);

    // 0.9f x 100 is 90 in float; the same product in double would truncate to 89.
    ASSERT_EQ(static_cast<int>(0.9f * 100.0), 89);
    const Planned at100 = PlanOf(row, rows, 100, 1, inputs);
    // Round 1 spends 90 + 90 + 72 = 252 HP, the last enemy being clipped to what was left. Round 2
    // stops after two because the plan then holds five, and the last round adds one.
    EXPECT_EQ(Field(at100.enemies, &PlannedEnemyData::Hp), (std::vector<int>{90, 90, 72, 90, 90, 90}));
    for (const PlannedEnemyData& e : at100.enemies) EXPECT_EQ(e.Size, 1);

    // The default rifle: attack 20 every 0.12 s is 166 damage per second.
    const int dps = EnemyWavePlanService::ComputeDps(0.12f, 20.0f);
    ASSERT_EQ(dps, 166);
    const Planned at166 = PlanOf(row, rows, dps, 1, inputs);
    EXPECT_EQ(Field(at166.enemies, &PlannedEnemyData::Round), (std::vector<int>{1, 1, 2, 2, 2, 1}));
    // The first round again spends 252 HP, now as 149 + 103. The 83 in the second round is the
    // half-second floor, 0.5 x 166.
    EXPECT_EQ(Field(at166.enemies, &PlannedEnemyData::Hp), (std::vector<int>{149, 103, 149, 149, 83, 149}));
    std::vector<float> hits;
    for (const PlannedEnemyData& e : at166.enemies) hits.push_back(e.Hits);
    // The clipped enemy's hits are its HP divided by the damage per second, 103 / 166, and are
    // compared exactly.
    EXPECT_EQ(hits, (std::vector<float>{0.9f, 103.0f / 166.0f, 0.9f, 0.9f, 0.5f, 0.9f}));
    EXPECT_EQ(Field(at166.enemies, &PlannedEnemyData::EnemyId), std::vector<int>(6, 1));
}

// A cap reads kind|maximum, and the entry "-1" ends the list. The "3|0" behind it would ban kind 3
// altogether if it were read.
TEST(EnemyWavePlanService, KindCapsStopAtTheEndMarker) {
    const auto rows = FixedRows();
    LevelEnemyConfigRow row = Row(12, 3000);
    row.EnemyKinds = {2, 3};
    // The heavy weight makes kind 3 nearly certain, so more than one of it must appear in each
    // plan.
    row.EnemyKindWeights = {1, 1000};
    row.EnemyKindCaps = {"2|1", "-1", "3|0"};
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const Planned p = PlanOf(row, rows, 100, seed);
        // At most one and not exactly one: with its small weight kind 2 may not be drawn at all.
        EXPECT_LE(CountKind(p.enemies, 2), 1) << seed;
        EXPECT_GT(CountKind(p.enemies, 3), 1) << seed;  // the cap after "-1" is never read
        EXPECT_EQ(CountKind(p.enemies, 1), 0) << seed;
    }
}

TEST(EnemyWavePlanService, MalformedCapsAreSkippedAndAFullyCappedLevelFallsBackToKindOne) {
    const auto rows = FixedRows();
    LevelEnemyConfigRow row = Row(12, 3000);
    row.EnemyKinds = {2};
    row.EnemyKindWeights = {1};
    // Three broken entries come before a good one. The one with the right shape but no number is
    // logged, the two with the wrong number of parts are passed over without that message, and
    // "2|2" still takes effect.
    row.EnemyKindCaps = {"2|x", "3", "1|2|3", "2|2"};
    LogCapture log;
    const Planned p = PlanOf(row, rows, 100);
    EXPECT_EQ(log.Count("is not two whole numbers"), 1);
    EXPECT_EQ(CountKind(p.enemies, 2), 2);
    // Kind 2 is the only one listed, so once its two are used up every further draw hits the cap.
    // Kind 1 then fills the rest of the plan, although the row does not name it.
    EXPECT_EQ(CountKind(p.enemies, 1), static_cast<int>(p.enemies.size()) - 2);  // after 101 capped draws
}

TEST(EnemyWavePlanService, WeightedPickTakesTheFirstWeightAtLeastTheDraw) {
    const auto rows = FixedRows();
    LevelEnemyConfigRow row = Row(12, 10000);
    row.EnemyKinds = {1, 2};
    // Weights 0 and 1: the draw is always 0, and 0 >= 0 picks the weightless first kind.
    row.EnemyKindWeights = {0, 1};
    EXPECT_EQ(CountKind(PlanOf(row, rows, 100).enemies, 2), 0);
    // Weights 1 and 1: draws 0 and 1 both stop at the first kind; the last kind gets weight - 1 = 0.
    row.EnemyKindWeights = {1, 1};
    EXPECT_EQ(CountKind(PlanOf(row, rows, 100).enemies, 2), 0);
    // All weights 0: the first kind.
    row.EnemyKindWeights = {0, 0};
    EXPECT_EQ(CountKind(PlanOf(row, rows, 100).enemies, 2), 0);
    // Weights 1 and 2: draws 0 and 1 give the first kind, 2 the second.
    row.EnemyKindWeights = {1, 2};
    int second = 0;
    int all = 0;
    // Twenty seeds give 1200 enemies at sixty a plan, enough for the share to settle near one
    // third within the tolerance.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Planned p = PlanOf(row, rows, 100, seed);
        second += CountKind(p.enemies, 2);
        all += static_cast<int>(p.enemies.size());
    }
    EXPECT_NEAR(static_cast<double>(second) / all, 1.0 / 3.0, 0.05);
}

TEST(EnemyWavePlanService, BossHpIsCappedAtFifteenSecondsOfFire) {
    struct Case {
        int budget;
        int bossHp;
    };
    // At 100 damage per second the cap is 1500. A budget of 1599 is still 15 whole seconds and
    // passes uncut, while 1600 is 16 and drops to 1500. A zero or negative budget means no boss
    // HP.
    const Case cases[] = {{0, 0}, {-5, 0}, {1599, 1599}, {1600, 1500}, {100000, 1500}};
    for (const Case& c : cases) {
        LevelEnemyConfigRow row = Row(12, 1000);
        row.BossHpBudget = c.budget;
        EXPECT_EQ(PlanOf(row, FixedRows(), 100).bossHp, c.bossHp) << c.budget;
    }
}

TEST(EnemyWavePlanService, CountLimitsPadShortPlansAndCutLongOnes) {
    const auto rows = FixedRows(3.0);
    // Total 1000 at 300 HP an enemy plans four; a minimum of 8 adds four half-second enemies.
    const Planned padded = PlanOf(Row(12, 1000, 8), rows, 166);
    ASSERT_EQ(padded.enemies.size(), 8u);
    // The added enemies follow the planned ones and are marked as round 4. Half a second at 166
    // gives each of them 83 HP.
    for (std::size_t i = 4; i < 8; ++i)
        EXPECT_EQ(padded.enemies[i], PlannedEnemyData(static_cast<int>(i) + 1, 1, 1, 1, 83, 0.5f, 4)) << i;

    // A maximum of 0 empties the plan.
    EXPECT_TRUE(PlanOf(Row(12, 10000, 0, 0), FixedRows(), 100).enemies.empty());

    // Remote limits override the row's; 0 keeps the row's own.
    WavePlanInputs inputs;
    inputs.maxCountOverride = 3;
    EXPECT_EQ(PlanOf(Row(12, 10000), FixedRows(), 100, 1, inputs).enemies.size(), 3u);
    // Cleared so that the maximum of 3 does not also apply to the next plan, where it would cut
    // the padding away.
    inputs = {};
    inputs.minCountOverride = 70;
    // The rounds alone plan sixty, so ten of these are padding.
    EXPECT_EQ(PlanOf(Row(12, 10000), FixedRows(), 100, 1, inputs).enemies.size(), 70u);
}

// When the maximum cuts a plan on a hard level, the HP of the removed enemies go to the ones that
// stay. The first three get nothing, and each one after them takes an extra of 0.5 to 0.9 seconds
// until the cut HP are used up.
TEST(EnemyWavePlanService, CutHpIsSpreadFromTheFourthEnemyUntilUsedUp) {
    // 60 planned, 30 kept: 3000 HP are cut, more than 27 extras of 50..90 can take.
    const Planned cut = PlanOf(Row(12, 10000, 0, 30), FixedRows(), 100);
    ASSERT_EQ(cut.enemies.size(), 30u);
    // Even 27 extras of 90 HP make only 2430 of the 3000 cut, so every enemy from the fourth on
    // must have received one.
    for (std::size_t i = 0; i < 30; ++i) {
        const PlannedEnemyData& e = cut.enemies[i];
        if (i < 3) {
            EXPECT_EQ(e, PlannedEnemyData(static_cast<int>(i) + 1, 1, 1, 1, 100, 1.0f, 1)) << i;
            continue;
        }
        EXPECT_GE(e.AddedHits, 0.5f) << i;
        EXPECT_LE(e.AddedHits, 0.9f) << i;
        // The extra is cut to whole HP on its own and then added, so the test repeats the same
        // float product to match it exactly.
        EXPECT_EQ(e.Hp, 100 + static_cast<int>(e.AddedHits * 100.0f)) << i;
        EXPECT_EQ(e.Hits, 1.0f + e.AddedHits) << i;
    }

    // 13 planned on level 12 (total 600), 10 kept: the cut HP go to the fourth enemy on until used.
    const Planned whole = PlanOf(Row(12, 600), FixedRows(0.5), 100);
    // The shares of 600 are 180, 240 and 180 HP. At 50 HP each, with the last of a round raised to
    // the half-second floor, that makes 4 + 5 + 4 = 13.
    ASSERT_EQ(whole.enemies.size(), 13u);
    int cutHp = 0;
    // Enemies 11 to 13 are the ones a maximum of 10 removes. They hold 150 HP, which two or three
    // extras of 50 to 90 cover.
    for (std::size_t i = 10; i < whole.enemies.size(); ++i) cutHp += whole.enemies[i].Hp;
    const Planned few = PlanOf(Row(12, 600, 0, 10), FixedRows(0.5), 100);
    ASSERT_EQ(few.enemies.size(), 10u);
    int given = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < few.enemies.size(); ++i) {
        // Every enemy of this plan starts with 50 HP, so anything above that is the extra.
        const int extra = few.enemies[i].Hp - 50;
        if (i < 3) {
            EXPECT_EQ(extra, 0);
        }
        if (extra == 0) continue;
        // A value of 0 in last means that no extra has been seen yet. That is unambiguous because
        // the first three enemies never get one.
        EXPECT_EQ(last + 1 == i || last == 0, true) << "extras are given in order, without gaps";
        last = i;
        given += extra;
        // Leaves last at the enemy whose extra used up the cut HP. The loop after this one checks
        // that nobody behind it got any.
        if (given >= cutHp) break;
    }
    EXPECT_GE(given, cutHp);
    for (std::size_t i = last + 1; i < few.enemies.size(); ++i)
        EXPECT_EQ(few.enemies[i].AddedHits, 0.0f) << i;

    // Easy levels keep no cut HP.
    for (const PlannedEnemyData& e : PlanOf(Row(8, 10000, 0, 3), FixedRows(), 100).enemies)
        EXPECT_EQ(e.AddedHits, 0.0f);
}

TEST(EnemyWavePlanService, TutorialPlanIsThreeFixedEnemiesWhileTheLessonIsUnfinished) {
    // The row asks for at least 10 and at most 1 enemy. A tutorial plan of three therefore shows
    // that neither limit was applied.
    LevelEnemyConfigRow row = Row(1, 10000, 10, 1);  // budget, caps and limits do not apply to it
    row.BossHpBudget = 0;
    WavePlanInputs inputs;
    inputs.tutorialFinished = false;
    inputs.dps = 100;
    inputs.reachedLevel = 1;
    const auto rows = FixedRows();
    inputs.enemyRows = rows;
    // One planner makes all the plans of this test, so each call also has to replace the list and
    // the tutorial flag of the one before.
    EnemyWavePlanService planner;
    engine::Random random(1);
    planner.Plan(row, inputs, random);
    EXPECT_TRUE(planner.IsTutorialPlan());
    // The id 28 is kind 10 at size 1: (10 - 1) x 3 + 1. The HP are 0.5, 0.6 and 0.7 seconds at 100
    // damage per second, and the third enemy belongs to round 2.
    EXPECT_EQ(planner.GetPlannedEnemies(), (std::vector<PlannedEnemyData>{
                                               {1, 28, 10, 1, 50, 0.5f, 1},
                                               {2, 28, 10, 1, 60, 0.5f + 0.1f, 1},
                                               {3, 28, 10, 1, 70, 0.7f, 2},
                                           }));

    // Finished lesson, or a player already past level 1: the ordinary plan, capped at one enemy here.
    inputs.tutorialFinished = true;
    planner.Plan(row, inputs, random);
    EXPECT_FALSE(planner.IsTutorialPlan());
    EXPECT_EQ(planner.GetPlannedEnemies().size(), 1u);
    inputs.tutorialFinished = false;
    // The lesson still counts as unfinished here. Having reached level 2 is enough to get the
    // ordinary plan.
    inputs.reachedLevel = 2;
    planner.Plan(row, inputs, random);
    EXPECT_FALSE(planner.IsTutorialPlan());
}

TEST(EnemyWavePlanService, KindListsOfTheWrongLengthPlanSafelyAndLogOnce) {
    const auto rows = FixedRows();
    LevelEnemyConfigRow longWeights = Row(12, 10000);
    longWeights.EnemyKinds = {2};
    longWeights.EnemyKindWeights = {1, 1000, 1000};  // the extra weights would index past the kinds
    {
        // Each block has its own capture, so the messages of one plan are not counted for the
        // other.
        LogCapture log;
        const Planned p = PlanOf(longWeights, rows, 100);
        EXPECT_EQ(CountKind(p.enemies, 2), static_cast<int>(p.enemies.size()));
        EXPECT_EQ(p.enemies.size(), 60u);
        // Sixty kinds were drawn from this row, yet the mismatch is reported once for the plan.
        EXPECT_EQ(log.Count("extra weights are ignored"), 1);
    }
    LevelEnemyConfigRow noKinds = Row(12, 10000);
    noKinds.EnemyKinds.clear();
    {
        LogCapture log;
        const Planned p = PlanOf(noKinds, rows, 100);
        // With no kinds to choose from, every enemy is of kind 1.
        EXPECT_EQ(CountKind(p.enemies, 1), 60);
        EXPECT_EQ(log.Count("lists no enemy kinds"), 1);
    }
}

// Zero HP never uses up a round's budget, so the limit of twenty a round is what ends the loop: 3
// x 20 = 60. The id is still worked out for the unknown kind, (7 - 1) x 3 + 1 = 19.
TEST(EnemyWavePlanService, AKindMissingFromTheEnemyTablePlansZeroHpUpToTheRoundLimit) {
    LevelEnemyConfigRow row = Row(12, 1000);
    row.EnemyKinds = {7};
    const Planned p = PlanOf(row, FixedRows(), 100);
    EXPECT_EQ(p.enemies.size(), 60u);
    for (const PlannedEnemyData& e : p.enemies)
        EXPECT_EQ(e, PlannedEnemyData(e.SerialId, 19, 7, 1, 0, 0.0f, e.Round));
}

TEST(EnemyWavePlanService, BadGunNumbersNeverReachTheIntegerCastAndPlanWithOne) {
    struct Case {
        float interval;
        float attack;
        int dps;
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    // 20 / 0.12 = 166.67 is cut to 166, and 0.5 a second is valid but cut to 0. An interval of
    // 1e-30 is positive and finite, yet 20 divided by it is far beyond an int, so it is refused
    // like the others.
    const Case cases[] = {
        {0.12f, 20.0f, 166}, {0.1f, 30.0f, 300}, {1.0f, 0.5f, 0}, {0.0f, 20.0f, 0}, {-0.1f, 20.0f, 0},
        {kNan, 20.0f, 0},    {kInf, 20.0f, 0},   {0.1f, kNan, 0}, {0.1f, kInf, 0},  {1e-30f, 20.0f, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(EnemyWavePlanService::ComputeDps(c.interval, c.attack), c.dps)
            << c.interval << " " << c.attack;
        // Repeats the rule for when a message is due. A weak but valid gun gives 0 without one, so
        // the result alone does not tell the two apart.
        const bool bad = !(std::isfinite(c.interval) && c.interval > 0.0f && std::isfinite(c.attack)) ||
                         c.interval < 1e-20f;
        EXPECT_EQ(log.Count("waves:"), bad ? 1 : 0) << c.interval << " " << c.attack;
    }
    LogCapture log;
    EnemyWavePlanService planner;
    engine::Random random(1);
    const auto rows = FixedRows();
    // A damage of 0 would plan enemies without HP, so the planner raises it to 1 and logs that.
    planner.Plan(Row(12, 100), {.dps = 0, .enemyRows = rows}, random);
    EXPECT_EQ(planner.GetDps(), 1);
    EXPECT_EQ(log.Count("is below 1"), 1);
    ASSERT_FALSE(planner.GetPlannedEnemies().empty());
    EXPECT_EQ(planner.GetPlannedEnemies()[0].Hp, 1);  // one second of fire at 1 damage per second
}

TEST(EnemyWavePlanService, TotalHpIsTheBudgetTimesTheFactorInSinglePrecision) {
    struct Case {
        int budget;
        float factor;
        int total;
    };
    // 1000 x 1.1f is 1100.0000238 in double but exactly 1100 in float; 1000 x 0.7f is 700 in float.
    const Case cases[] = {{1000, 1.1f, 1100}, {1000, 0.7f, 700}, {840, 1.0f, 840}, {999, 0.5f, 499}};
    for (const Case& c : cases) {
        EnemyWavePlanService planner;
        engine::Random random(1);
        const auto rows = FixedRows();
        planner.Plan(Row(12, c.budget), {.dps = 100, .hpFactor = c.factor, .enemyRows = rows}, random);
        EXPECT_EQ(planner.GetTotalHp(), c.total) << c.budget << " x " << c.factor;
    }
}

}  // namespace
