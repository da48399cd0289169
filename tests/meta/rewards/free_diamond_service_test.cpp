/*
 * Checks the daily row of diamond videos: the amount follows the number of videos paid so far, and
 * that count survives a restart until the daily reset.
 */
#include "meta/rewards/free_diamond_service.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using FreeDiamonds = EconomyTest;

TEST_F(FreeDiamonds, TodaysVideosPayFiveSixEightNineTenThenTwenty) {
    FreeDiamondService& free = FreeDiamondService::Instance();
    free.Init(Save());
    const int expected[] = {5, 6, 8, 9, 10, 20, 20};
    // Each payment moves the count on, so the order matters. The total is 5 + 6 + 8 + 9 + 10 + 20
    // + 20 = 78.
    for (int amount : expected) EXPECT_EQ(free.PayVideo({}), amount);
    EXPECT_TRUE(free.IsMax());
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 78.0);
    EXPECT_EQ(flights->flights[0].source, "Diamond_Form_VedioGain");
}

TEST_F(FreeDiamonds, TheCountIsSavedAndTheDailyResetWritesZeroAtOnce) {
    FreeDiamondService& free = FreeDiamondService::Instance();
    free.Init(Save());
    free.PayVideo({});
    free.PayVideo({});
    free.PayVideo({});
    SaveDataStore saved = Save();
    free.Save(saved);
    prefs.Reopen();
    // Dropping the instance makes the next Init take the count from the store, not from memory.
    FreeDiamondService::ResetForTests();
    FreeDiamondService::Instance().Init(Save());
    EXPECT_EQ(FreeDiamondService::Instance().GetCurrentDiamonds(), 9) << "count 3 gives 9";
    SaveDataStore store = Save();
    FreeDiamondService::Instance().ResetDaily(store);
    // The default of -1 tells a written zero from a missing key.
    EXPECT_EQ(prefs.Store().GetInt("displayToAmountWithAds", -1), 0);
    EXPECT_EQ(FreeDiamondService::Instance().GetCurrentDiamonds(), 5);
}

}  // namespace
}  // namespace game::testing
