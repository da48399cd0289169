/*
 * Checks the daily diamond ladder and the gold rewards tied to it. Claiming a slot opens the next
 * one, and the number of claimed slots opens the gold rewards at 2, 4 and 6. Both lists use the
 * same status values: -1 locked, 0 ready to claim, 1 claimed. Gold amounts are computed when the
 * lists are built or reset and then saved with their status, so Load must come before the claims
 * if stored progress is to count.
 */
#include "meta/shop/diamond_shop_service.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using DiamondShop = EconomyTest;

TEST_F(DiamondShop, AFreshLadderIsClaimedStrictlyInOrder) {
    DiamondShopService& shop = DiamondShopService::Instance();
    shop.Load(Save());
    EXPECT_EQ(shop.GetDiamondSlotList(), (std::vector<int>{0, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(shop.IsFreeSlot(0));
    EXPECT_FALSE(shop.IsFreeSlot(1));
    EXPECT_EQ(shop.ClaimDiamondSlot(1, {}), 0) << "slot 2 is locked";
    const int expected[] = {5, 10, 15, 20, 25, 40};
    for (int slot = 0; slot < 6; ++slot) {
        // Each slot is claimed twice before moving on, so the repeat meets a slot that is already
        // claimed while its successor is open. The paid amounts add up to 5 + 10 + 15 + 20 + 25 +
        // 40 = 115.
        EXPECT_EQ(shop.ClaimDiamondSlot(slot, {}), expected[slot]);
        EXPECT_EQ(shop.ClaimDiamondSlot(slot, {}), 0) << "a second tap or completion pays nothing";
    }
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 115.0);
    EXPECT_EQ(flights->flights.size(), 6u);
}

TEST_F(DiamondShop, EverySecondClaimUnlocksAGoldRewardPaidOnce) {
    DiamondShopService& shop = DiamondShopService::Instance();
    shop.Load(Save());
    // Reads the list afresh on each call, so one helper shows the statuses before and after a
    // claim.
    auto statuses = [&] {
        std::vector<int> out;
        for (const GoldRewardData& g : shop.GetGoldRewardList()) out.push_back(g.Status());
        return out;
    };
    shop.ClaimDiamondSlot(0, {});
    EXPECT_EQ(statuses(), (std::vector<int>{-1, -1, -1}));
    shop.ClaimDiamondSlot(1, {});
    EXPECT_EQ(statuses(), (std::vector<int>{0, -1, -1}));
    // The headlines: claimed count clamped to the threshold, "2 of 2" and "2 of 4".
    EXPECT_EQ(std::min(shop.CountClaimedDiamondSlots(), shop.GetGoldRewardThreshold(0)), 2);
    EXPECT_EQ(shop.GetGoldRewardThreshold(0), 2);
    EXPECT_EQ(std::min(shop.CountClaimedDiamondSlots(), shop.GetGoldRewardThreshold(1)), 2);
    EXPECT_EQ(shop.GetGoldRewardThreshold(1), 4);
    // Brings the claimed count to 5, which passes the threshold of 4 but not that of 6.
    for (int slot = 2; slot < 5; ++slot) shop.ClaimDiamondSlot(slot, {});
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, -1}));
    shop.ClaimDiamondSlot(5, {});
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0})) << "the third only with the sixth claim";

    EXPECT_TRUE(shop.ClaimGoldReward(0, {}));
    EXPECT_FALSE(shop.ClaimGoldReward(0, {})) << "paid once";
    // The total would be 800 if the refused second claim had also sent a flight.
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 400.0) << "R = 200 x 2";
    EXPECT_EQ(flights->flights.back().source, "gold_Form_shop");
}

TEST_F(DiamondShop, GoldIsFixedAtTheResetNotWhenThePlayerLevelsUp) {
    SetLevelReward(200);
    DiamondShopService& shop = DiamondShopService::Instance();
    shop.Load(Save());
    // The third reward is eight times the level reward: 200 x 8 = 1600.
    EXPECT_EQ(shop.GetGoldRewardList()[2].Gold(), 1600);
    SetLevelReward(1'000'000'000);
    EXPECT_EQ(shop.GetGoldRewardList()[2].Gold(), 1600) << "leveling up during the day changes nothing";
    // Moves the ladder off its start, so the list checked after the reset shows that the slots
    // went back too.
    shop.ClaimDiamondSlot(0, {});
    shop.ResetDaily();
    EXPECT_EQ(shop.GetGoldRewardList()[2].Gold(), 8'000'000'000) << "recomputed at the reset, past 32 bits";
    EXPECT_EQ(shop.GetDiamondSlotList(), (std::vector<int>{0, -1, -1, -1, -1, -1}));
    SaveDataStore saved = Save();
    shop.Save(saved);
    // Each record is number:gold:status. The amounts are 2, 4 and 8 times the level reward of
    // 1,000,000,000, and even the first two would not both fit a signed 32-bit value.
    EXPECT_EQ(prefs.Store().GetString("IndexOfGoldToReward", ""),
              "1:2000000000:-1,2:4000000000:-1,3:8000000000:-1");
    EXPECT_EQ(prefs.Store().GetString("IndexOfDimToReward", ""), "0,-1,-1,-1,-1,-1");
}

TEST_F(DiamondShop, StoredTextsAreUsedAsStoredOrRebuiltWithOneWarning) {
    struct Case {
        const char* slots;
        const char* gold;
        std::vector<int> loadedSlots;
        int firstGoldStatus;
        int warnings;
    };
    // The two texts are judged separately. A bad slot text restarts the ladder but keeps the gold
    // record's status 1, and a bad gold text locks the gold rewards again but keeps the slots. One
    // broken record discards its whole text, since the parts depend on each other's order.
    const Case cases[] = {
        {"1,1,0,-1,-1,-1", "1:400:1,2:800:-1,3:1600:-1", {1, 1, 0, -1, -1, -1}, 1, 0},
        {"", "", {0, -1, -1, -1, -1, -1}, -1, 0},
        {"1,1,x,-1,-1,-1", "1:400:1,2:800:-1,3:1600:-1", {0, -1, -1, -1, -1, -1}, 1, 1},
        {"1,1,0,-1,-1", "1:400:1,2:800:-1,3:1600:-1", {0, -1, -1, -1, -1, -1}, 1, 1},    // five slots
        {"1,1,0,-1,-1,-1", "1:400:1,2:800:-1", {1, 1, 0, -1, -1, -1}, -1, 1},            // two gold records
        {"1,1,0,-1,-1,-1", "1:400:7,2:800:-1,3:1600:-1", {1, 1, 0, -1, -1, -1}, -1, 1},  // bad status
        {"1,1,0,-1,-1,-1", "1:4a0:1,2:800:-1,3:1600:-1", {1, 1, 0, -1, -1, -1}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slots << " / " << c.gold);
        prefs.Store().SetString("IndexOfDimToReward", c.slots);
        prefs.Store().SetString("IndexOfGoldToReward", c.gold);
        // Created before Load and renewed for each case, so the count covers this load alone.
        engine::LogCapture log;
        DiamondShopService::ResetForTests();
        DiamondShopService::Instance().Load(Save());
        EXPECT_EQ(DiamondShopService::Instance().GetDiamondSlotList(), c.loadedSlots);
        // Must hold before the first element is read below.
        ASSERT_EQ(DiamondShopService::Instance().GetGoldRewardList().size(), 3u);
        EXPECT_EQ(DiamondShopService::Instance().GetGoldRewardList()[0].Status(), c.firstGoldStatus);
        EXPECT_EQ(log.Count("diamond shop: saved"), c.warnings);
    }
}

TEST_F(DiamondShop, AMissingSlotRowLogsAndUsesTheFirstRow) {
    SetTable("DiamondShop_cs_Config", R"([{"Diamond_cs_ShopID":1,"Diamond_cs_Num":5,"Diamond_cs_Free":1}])");
    engine::LogCapture log;
    // The table has one row, so slot 3 finds none and takes that row's 5 diamonds instead of
    // failing.
    EXPECT_EQ(DiamondShopService::Instance().GetDiamondSlotConfig(3).Diamonds, 5);
    EXPECT_TRUE(log.Contains("===获取钻石商店的配置错误===index = 3"));
}

}  // namespace
}  // namespace game::testing
