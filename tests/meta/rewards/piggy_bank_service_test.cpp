/*
 * Checks the diamond bank from filling to payout. Diamonds and a video count are kept side by
 * side: videos count only once enough diamonds are stored, and the fourth one pays the whole bank
 * in a single flight and clears both values. The state moves through Save and Load, which must
 * also cope with a count out of range.
 */
#include "meta/rewards/piggy_bank_service.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using PiggyBank = EconomyTest;

TEST_F(PiggyBank, RollsFiveToEightAndStopsAtFifty) {
    PiggyBankService& bank = PiggyBankService::Instance();
    std::set<int> seen;
    // With four about equally likely values, 200 rolls make a missing one practically impossible,
    // and the set also shows any value outside 5 to 8.
    for (int i = 0; i < 200; ++i) seen.insert(bank.RollDiamonds());
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8}));
    bank.AddDiamonds(45);
    for (int arrival = 0; arrival < 8; ++arrival) bank.AddDiamonds(1);
    EXPECT_EQ(bank.GetStored(), 50) << "45 + 8 stops at 50";
    EXPECT_TRUE(bank.IsFull());
}

TEST_F(PiggyBank, TheBarOffsetFollowsTheFill) {
    struct Case {
        int stored;
        float offset;
    };
    // The offset is -708 times the empty share: 20 of 50 leaves 0.6 empty, so -708 x 0.6 = -424.8.
    for (const Case c : {Case{0, -708.0f}, Case{20, -424.8f}, Case{50, 0.0f}}) {
        PiggyBankService::ResetForTests();
        PiggyBankService::Instance().AddDiamonds(c.stored);
        EXPECT_FLOAT_EQ(PiggyBankService::Instance().GetBarRightOffset(), c.offset) << c.stored;
    }
}

TEST_F(PiggyBank, TheFourthVideoPaysEverythingOnceAndDuplicatesPayNothing) {
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.AddDiamonds(43);
    // Three videos only count. The fourth pays 43 and empties the bank, so a repeat finds it below
    // 40 and is not counted either.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(bank.OnVideoRewarded({}), 0);
    EXPECT_EQ(bank.GetVideoCount(), 3);
    EXPECT_EQ(bank.OnVideoRewarded({}), 43);
    EXPECT_EQ(bank.OnVideoRewarded({}), 0) << "the same completion again";
    EXPECT_EQ(bank.GetStored(), 0);
    EXPECT_EQ(bank.GetVideoCount(), 0);
    ASSERT_EQ(flights->flights.size(), 1u);
    EXPECT_EQ(flights->flights[0].amount, 43.0);
    EXPECT_EQ(flights->flights[0].source, "Diamond_Form_BuyDiamond");
}

TEST_F(PiggyBank, VideosBelowFortyCountNothing) {
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.AddDiamonds(39);
    EXPECT_EQ(bank.OnVideoRewarded({}), 0);
    EXPECT_EQ(bank.GetVideoCount(), 0);
    EXPECT_EQ(bank.PayOut({}), 0);
    EXPECT_TRUE(flights->flights.empty());
}

TEST_F(PiggyBank, AStoredCountAboveFourLoadsAsFourAndPaysAtTheNextVideo) {
    SaveDataStore store = Save();
    store.SetPiggyDiamonds(44);
    store.SetPiggyVideoCount(7);
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.Load(store);
    // The stored 7 is cut to 4. The count is then full before the next video arrives, so payment
    // must not depend on stepping from 3 to 4.
    EXPECT_EQ(bank.GetVideoCount(), 4);
    EXPECT_TRUE(bank.IsVideoCountFull());
    EXPECT_EQ(bank.OnVideoRewarded({}), 44);
}

TEST_F(PiggyBank, SavedStateSurvivesARestart) {
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.AddDiamonds(41);
    bank.AddVideoCount();
    bank.AddVideoCount();
    bank.SetFirstTipShown();
    SaveDataStore store = Save();
    bank.Save(store);
    prefs.Reopen();
    PiggyBankService::ResetForTests();
    PiggyBankService::Instance().Load(Save());
    EXPECT_EQ(PiggyBankService::Instance().GetStored(), 41);
    EXPECT_EQ(PiggyBankService::Instance().GetVideoCount(), 2);
    EXPECT_FALSE(PiggyBankService::Instance().ShouldShowFirstTip());
}

}  // namespace
}  // namespace game::testing
