/*
 * Checks how win and loss streaks change enemy strength, and when the enemies' choice of cover is
 * overruled. Most tests build their own service from a fixed set of streaks, so the expected
 * factors depend on nothing outside the case. The last test uses the shared instance and shows
 * that it follows the level progress service as results are recorded. Rules that toss a coin are
 * compared with a second generator of the same seed.
 */
#include "battle/enemies/waves/adaptive_difficulty_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/data/level_progress_service.h"

namespace {

using game::AdaptiveDifficultyService;
using game::CoverKind;
using game::DifficultyStreaks;

// The service asks a source function for its streaks instead of storing them. The lambda holds its
// own copy, so it stays valid after this call returns.
AdaptiveDifficultyService With(DifficultyStreaks streaks) {
    return AdaptiveDifficultyService([streaks] { return streaks; });
}

TEST(AdaptiveDifficultyService, StreaksOnTheNewestLevelGiveTheFactorTable) {
    struct Case {
        bool newest;
        int fails;
        int wins;
        int mode;
        float hp;
        float damage;
        float hitRateOfHalf;
    };
    // The step is the streak minus one, at most 5. Fail mode starts at two losses and takes 0.04
    // off HP, 0.03 off damage and 0.03 off the hit rate per step. Win mode starts at three wins
    // and adds 0.04, 0.01 and 0.02. Six losses are step 5: 1 - 0.20 = 0.80 HP, 0.85 damage and 0.5
    // - 0.15 = 0.35. Forty losses give the same.
    const Case cases[] = {
        {true, 0, 0, 0, 1.0f, 1.0f, 0.5f},    {true, 1, 0, 0, 1.0f, 1.0f, 0.5f},  // one loss: no fail mode
        {true, 2, 0, 2, 0.96f, 0.97f, 0.47f}, {true, 3, 0, 2, 0.92f, 0.94f, 0.44f},
        {true, 6, 0, 2, 0.80f, 0.85f, 0.35f}, {true, 40, 0, 2, 0.80f, 0.85f, 0.35f},
        {true, 0, 2, 0, 1.0f, 1.0f, 0.5f},  // two wins: mode 0, the neutral fail variants
        {true, 0, 3, 1, 1.08f, 1.02f, 0.54f}, {true, 0, 4, 1, 1.12f, 1.03f, 0.56f},
        {true, 0, 6, 1, 1.20f, 1.05f, 0.60f}, {true, 0, 9, 1, 1.20f, 1.05f, 0.60f},
        {false, 0, 3, 0, 1.0f, 1.0f, 0.5f},  // replaying an older level
        {false, 5, 0, 0, 1.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "newest " << c.newest << " fails " << c.fails << " wins " << c.wins);
        const AdaptiveDifficultyService d =
            With({.challengingNewest = c.newest, .failCount = c.fails, .winCount = c.wins});
        EXPECT_EQ(d.GetMode(), c.mode);
        EXPECT_EQ(d.IsFailMode(), c.mode == 2);
        EXPECT_EQ(d.IsWinMode(), c.mode == 1);
        EXPECT_NEAR(d.HpFactor(), c.hp, 1e-6);
        EXPECT_NEAR(d.FireFactor(), c.damage, 1e-6);
        EXPECT_NEAR(d.AdjustHitRate(0.5f), c.hitRateOfHalf, 1e-6);
    }
}

// Both streaks are at step 5. Winning turns 0.95 + 0.10 into 1, while losing turns 0.1 - 0.15 into
// -0.05 and leaves it negative, so a caller has to cope with a rate below zero.
TEST(AdaptiveDifficultyService, HitRatesAreCappedAtOneButHaveNoFloor) {
    EXPECT_EQ(With({.challengingNewest = true, .winCount = 6}).HitRateWin(0.95f), 1.0f);
    EXPECT_NEAR(With({.challengingNewest = true, .failCount = 6}).HitRateFail(0.1f), -0.05f, 1e-6);
    EXPECT_EQ(With({.challengingNewest = true, .winCount = 6}).HitRateFail(0.1f), 0.1f);  // not in fail mode
}

TEST(AdaptiveDifficultyService, ShouldDropCoverRollsOnlyWhenTheRulesLeaveItOpen) {
    using K = CoverKind;
    struct Case {
        std::vector<int> intervals;
        std::vector<CoverKind> history;
        int rolls;         // coin rolls the call draws
        bool ifRollsWin;   // result when its one roll is below 50
        bool ifRollsLose;  // result when it is not (or with no roll)
    };
    // The wait is looked at first: 8 drops cover outright, 5 tosses a coin, and 2 or 3 leave it to
    // the history. There the last two kinds decide: both covered drops, the last one open does
    // not, and a covered kind after an open one or alone tosses a coin.
    const Case cases[] = {
        {{8}, {}, 0, true, true},                    // a long wait since the last burst
        {{2}, {K::Open, K::Open}, 0, false, false},  // no roll at all
        {{}, {}, 0, false, false},
        {{}, {K::Open}, 0, false, false},
        {{}, {K::LowCover}, 1, true, false},
        {{}, {K::HighCover, K::LowCover}, 0, true, true},
        {{}, {K::Open, K::Open, K::Open}, 0, false, false},
        {{}, {K::ExposedShooting, K::Open}, 0, false, false},  // the last kind is open
        {{}, {K::Open, K::LowCover}, 1, true, false},
        {{3}, {K::LowCover, K::Open, K::HighCover}, 1, true, false},  // only the last two kinds count
        {{5}, {}, 1, true, false},                                    // a middling wait: a coin
        {{5}, {K::LowCover, K::LowCover}, 1, true, true},             // lost coin, then both covered
    };
    // Several seeds are used so that the coin cases can meet both a won and a lost roll.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " case " << (&c - cases));
            engine::Random rolls(seed);
            // The twin starts from the same seed, so it predicts each roll the service draws.
            engine::Random twin(seed);
            const bool result = AdaptiveDifficultyService::ShouldDropCover(c.history, c.intervals, rolls);
            bool won = false;
            for (int i = 0; i < c.rolls; ++i) won = twin.Range(0, 100) < 50;
            EXPECT_EQ(result, c.rolls > 0 && won ? c.ifRollsWin : c.ifRollsLose);
            // If both generators drew equally often, their next values agree. This catches an
            // extra or a missing roll even where the result is right.
            EXPECT_EQ(rolls.Next(), twin.Next()) << "drew a different number of rolls";
        }
    }
}

TEST(AdaptiveDifficultyService, DampCoverTypeOpensCoverOnlyAboveLevelFiveOutsideFailMode) {
    const std::vector<CoverKind> history;
    // A wait of 8 makes ShouldDropCover answer yes without a roll, so the level and the mode alone
    // decide the results below.
    const std::vector<int> longWait = {8};
    engine::Random rolls(1);
    struct Case {
        DifficultyStreaks streaks;
        int kind;
        int result;
    };
    // Level 5 keeps kind 2 and level 6 turns it into 0. A win streak does not prevent that, but
    // two losses do, even at level 9.
    const Case cases[] = {
        {{.challengingNewest = true, .reachedLevel = 5}, 2, 2},
        {{.challengingNewest = true, .reachedLevel = 6}, 2, 0},
        {{.challengingNewest = true, .reachedLevel = 6}, 3, 0},
        {{.challengingNewest = true, .reachedLevel = 6}, 0, 0},
        {{.challengingNewest = true, .failCount = 2, .reachedLevel = 9}, 2, 2},  // fail mode keeps the kind
        {{.challengingNewest = true, .winCount = 3, .reachedLevel = 9}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.streaks.reachedLevel << " kind " << c.kind);
        EXPECT_EQ(With(c.streaks).DampCoverType(history, longWait, c.kind, rolls), c.result);
    }
}

TEST(AdaptiveDifficultyService, ReadsTheStreaksTheLevelProgressServiceKeeps) {
    game::LevelProgressService::ResetForTests();  // no streaks
    game::LevelProgressService& progress = game::LevelProgressService::Instance();
    progress.SetReachedLevel(4);
    progress.SelectLevel(4);
    ASSERT_TRUE(progress.IsChallengingNewestLevel());
    // The instance is fetched before any result is recorded, so the checks below prove that it
    // reads the streaks anew at each question.
    const AdaptiveDifficultyService& d = AdaptiveDifficultyService::Instance();
    progress.RecordResult(false);
    EXPECT_FALSE(d.IsFailMode());
    progress.RecordResult(false);
    EXPECT_TRUE(d.IsFailMode());
    EXPECT_EQ(d.GetMode(), 2);
    EXPECT_FLOAT_EQ(d.HpFactor(), 0.96f);
    // The two losses are still on record. They stop counting because the level is no longer the
    // newest one.
    progress.SetChallengingNewestLevel(false);
    EXPECT_FALSE(d.IsFailMode());
    EXPECT_EQ(d.HpFactor(), 1.0f);
}

}  // namespace
