/*
 * Checks how the gold pool earns by rounds, when it asks to be collected and how it is stored. The
 * tests work on the one shared instance: a round counter and a gold total grow together, and
 * Collect or Claim pays the total and starts the counter again. Where a test reloads, it calls
 * ResetForTests before Load, so the values seen must come from the stored preferences and not from
 * memory.
 */
#include "meta/rewards/online_gold_pool_service.h"

#include <gtest/gtest.h>

#include "meta/rewards/reward_notifications.h"
#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using GoldPool = EconomyTest;

TEST_F(GoldPool, RoundsPayTruncatedFloatRateAndTheClaimPanelOpensFromTwenty) {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    for (int i = 0; i < 19; ++i) pool.AddRound();
    // The product has to be taken in single precision. There 1.6666666f x 6 rounds up to exactly
    // 10, while in double it stays near 9.9999998 and would truncate to 9.
    EXPECT_EQ(pool.GetPoolGold(), 19 * 10) << "R = 200: trunc(1.6666666f x 6) = 10 a round";
    EXPECT_FALSE(pool.NeedsClaimPanel()) << "19 rounds collect at once from the menu";
    pool.AddRound();
    EXPECT_TRUE(pool.NeedsClaimPanel()) << "20 rounds open the panel";
}

TEST_F(GoldPool, PopsAfterABattleFromTheSixtyFirstRoundOnceUntilCollected) {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    pool.SetStateForTests(60, 600);
    EXPECT_FALSE(pool.ShouldPopup());
    pool.AddRound();
    EXPECT_TRUE(pool.ShouldPopup());
    pool.SetPopped();
    pool.AddRound();
    EXPECT_FALSE(pool.ShouldPopup()) << "once until the next collection";
    // 600 gold plus two rounds of 10 each.
    EXPECT_EQ(pool.Collect(), 620);
    pool.SetStateForTests(61, 610);
    EXPECT_TRUE(pool.ShouldPopup()) << "collecting clears the popped flag";
}

TEST_F(GoldPool, AFullPoolHoldsSeventyNineRoundsAndPausesUntilCollected) {
    auto state = testing_support::Listen({std::string(RewardNotification::MainMenuOnlineState)}, "State");
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    pool.StartRoundTimer();
    pool.StartRoundTimer();    // a second menu opening starts nothing
    // 4900 steps of 0.1 s make 490 s. The 80 rounds need 480 s, so a timer that kept running would
    // reach round 81 in the remaining 10 s.
    Step(0.1, 80 * 60 + 100);  // 80 rounds of 6 s and a little more
    EXPECT_EQ(pool.GetRounds(), 80);
    EXPECT_EQ(pool.GetPoolGold(), 790) << "the round reaching 80 adds nothing";
    EXPECT_TRUE(pool.IsFull());
    EXPECT_TRUE(pool.IsTimerPaused());
    EXPECT_EQ(pool.Collect(), 790);
    EXPECT_FALSE(pool.IsTimerPaused());
    // 6.1 s is just over one round. A second timer left by the repeated start would add its own
    // round here and give 2.
    Step(0.1, 61);
    EXPECT_EQ(pool.GetRounds(), 1);
    EXPECT_GE(state->Count(RewardNotification::MainMenuOnlineState), 80);
    pool.StopRoundTimer();
}

TEST_F(GoldPool, TripleClaimPaysOnceInOneFlight) {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    pool.SetStateForTests(30, 300);
    // 300 x 3. The pool is emptied within the call, so later claims pay 0 and send no flight.
    EXPECT_EQ(pool.Claim(3, {}), 900);
    EXPECT_EQ(pool.Claim(3, {}), 0) << "a repeated video completion finds the pool empty";
    EXPECT_EQ(pool.Claim(1, {}), 0);
    ASSERT_EQ(flights->flights.size(), 1u);
    EXPECT_EQ(flights->flights[0].amount, 900.0);
    EXPECT_EQ(flights->flights[0].source, "gold_Form_goldpoolView");
    EXPECT_EQ(pool.GetRounds(), 0);
}

TEST_F(GoldPool, BigGoldSaturatesAndIsStoredAsDecimalText) {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    // Only 3 gold fit below the limit, so the round's 10 must clamp.
    pool.SetStateForTests(10, kMaxGoldAmount - 3);
    pool.AddRound();
    EXPECT_EQ(pool.GetPoolGold(), kMaxGoldAmount);
    EXPECT_EQ(pool.Claim(3, {}), kMaxGoldAmount) << "x3 saturates instead of wrapping";
    pool.SetStateForTests(10, 5'000'000'000);
    SaveDataStore saved = Save();
    pool.Save(saved);
    EXPECT_EQ(prefs.Store().GetString("GameGoldNowPool", ""), "5000000000");
    prefs.Reopen();
    OnlineGoldPoolService::ResetForTests();
    OnlineGoldPoolService::Instance().Load(Save());
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetPoolGold(), 5'000'000'000);
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetRounds(), 10);
}

TEST_F(GoldPool, BadStoredValuesLoadSafely) {
    struct Case {
        const char* gold;
        int rounds;
        GoldAmount loadedGold;
        int loadedRounds;
    };
    // Gold and rounds recover separately: bad or negative gold text gives 0 but keeps the 3
    // rounds, and 95 rounds are cut to 80, the full pool.
    const Case cases[] = {{"12", 3, 12, 3}, {"abc", 3, 0, 3}, {"-5", 3, 0, 3}, {"", 95, 0, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        prefs.Store().SetString("GameGoldNowPool", c.gold);
        prefs.Store().SetInt("RoundToGameActivePool", c.rounds);
        OnlineGoldPoolService::ResetForTests();
        OnlineGoldPoolService::Instance().Load(Save());
        EXPECT_EQ(OnlineGoldPoolService::Instance().GetPoolGold(), c.loadedGold);
        EXPECT_EQ(OnlineGoldPoolService::Instance().GetRounds(), c.loadedRounds);
    }
}

}  // namespace
}  // namespace game::testing
