/*
 * Checks when the menu's air drop crate appears, what it is worth, and that it pays once. The
 * service is a singleton that carries its crate, multiplier and video chance index from call to
 * call, so tests reset it where a clean state matters. Progress, clock and queued draws set the
 * conditions, and recorded notifications and flights show the result.
 */
#include "meta/rewards/air_drop_service.h"

#include <gtest/gtest.h>

#include "meta/rewards/reward_notifications.h"
#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using AirDrop = EconomyTest;

// A crate needs level 5 and either an odd win count from 1 to 9 or an even fail count from 2 to
// 10. Counts of 11 wins or 12 fails lie just past the ends.
TEST_F(AirDrop, ShowsAfterOddWinsToNineAndEvenFailsToTen) {
    struct Case {
        int level;
        int wins;
        int fails;
        bool shows;
    };
    const Case cases[] = {
        {5, 1, 0, true},  {5, 3, 0, true},   {5, 5, 0, true},  {5, 7, 0, true},
        {5, 9, 0, true},  {5, 11, 0, false}, {5, 2, 0, false}, {5, 0, 2, true},
        {5, 0, 4, true},  {5, 0, 6, true},   {5, 0, 8, true},  {5, 0, 10, true},
        {5, 0, 1, false}, {5, 0, 12, false}, {5, 0, 0, false}, {4, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " wins " << c.wins << " fails " << c.fails);
        AirDropService::ResetForTests();
        SetProgress(c.level, c.wins, c.fails);
        EXPECT_EQ(AirDropService::Instance().CheckShow(), c.shows);
    }
}

TEST_F(AirDrop, TwoMenuOpeningsWithinNinetySecondsShowOneCrate) {
    auto shown = testing_support::Listen({std::string(RewardNotification::MainMenuAirDrop)}, "Crate");
    SetProgress(5, 1);
    AirDropService& drop = AirDropService::Instance();
    drop.StartTimer();
    Step(0.05);
    // 89 seconds keep the second opening inside the ninety-second gap, so it must not announce
    // another crate.
    clock_.AdvanceSeconds(89);
    drop.StartTimer();
    Step(0.05);
    EXPECT_EQ(shown->Count(RewardNotification::MainMenuAirDrop), 1);
    const float gps = WalletService::Instance().GetGoldPerSecond();
    // The crate is worth 50 to 99 seconds of income: at 2 gold per second, 100 to 198 coins.
    EXPECT_GE(drop.GetCoins(), gps * 50.0f);
    EXPECT_LE(drop.GetCoins(), gps * 99.0f);
}

TEST_F(AirDrop, VideoChancesRotateAndAStoredIndexOutsideTheTableLoadsAsZero) {
    AirDropService& drop = AirDropService::Instance();
    drop.Load(Save());
    // Asking does not move the index; only a claim does. Fifty equal answers show a chance of 0 %
    // here and of 100 % after the claim.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(drop.ShouldOfferVideo()) << "the first crate never has a video";
    drop.Claim();
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(drop.ShouldOfferVideo()) << "then 100 %";
    // One claim above and three here give index 4, the last of the table, so the fifth claim wraps
    // to 0. A stored 5 is therefore the first value out of range.
    for (int i = 0; i < 3; ++i) drop.Claim();
    EXPECT_EQ(drop.GetChanceIndex(), 4);
    drop.Claim();
    EXPECT_EQ(drop.GetChanceIndex(), 0);
    for (int stored : {7, -1, 5}) {
        Save().SetAirDropAdIndex(stored);
        AirDropService::ResetForTests();
        AirDropService::Instance().Load(Save());
        EXPECT_EQ(AirDropService::Instance().GetChanceIndex(), 0) << stored;
    }
}

TEST_F(AirDrop, TheMultiplierIsThreeToFiveAndACrateIsPaidOnce) {
    AirDropService& drop = AirDropService::Instance();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(drop.RollMultiplier());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));

    drop.SetCoinsForTests(100.0f);
    // The queued draw is the multiplier itself: 100 coins times 4 pay 400.
    RewardRandom::Instance().QueueDrawsForTests({4});
    drop.RollMultiplier();
    EXPECT_EQ(drop.Pay(true, {}), 400.0);
    EXPECT_EQ(drop.Pay(true, {}), 0.0) << "a repeated completion finds the crate claimed";
    EXPECT_EQ(drop.Pay(false, {}), 0.0);
    ASSERT_EQ(flights->flights.size(), 1u);
    EXPECT_EQ(flights->flights[0].source, "gold_Form_airdropads");
    EXPECT_EQ(drop.GetMultiplier(), 0);
    // Three Pay calls moved the index by one step only, because the two refused ones do not count
    // as claims.
    EXPECT_EQ(drop.GetChanceIndex(), 1);
}

}  // namespace
}  // namespace game::testing
