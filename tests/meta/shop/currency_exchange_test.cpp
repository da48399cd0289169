/*
 * Checks trading diamonds for gold and stamina, and the stepper that picks the amount. A trade is
 * first tested against the diamonds held and the gold it would yield, then spends the diamonds at
 * once, while the gain travels as a flight. The stepper depends on the test clock: time is stepped
 * first, then TickHold turns the elapsed hold into steps.
 */
#include "meta/shop/currency_exchange.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using Exchanges = EconomyTest;

TEST_F(Exchanges, StartAmountsFollowTheDiamondsHeld) {
    struct Case {
        int held;
        int gold;
        int stamina;
    };
    // The start amount is not simply the diamonds held: 3 held starts both at 1, and 7 held gives
    // 5 for gold and 6 for stamina. With none held it is still 1, so the trade has to check the
    // balance itself.
    for (const Case c : {Case{3, 1, 1}, Case{7, 5, 6}, Case{12, 5, 10}, Case{0, 1, 1}}) {
        EXPECT_EQ(GoldExchangeStartAmount(c.held), c.gold) << c.held;
        EXPECT_EQ(StaminaExchangeStartAmount(c.held), c.stamina) << c.held;
    }
}

TEST_F(Exchanges, GoldPerDiamondIsTruncatedInSinglePrecision) {
    struct Case {
        int reward;
        float perDiamond;
    };
    // The rows fit a third of the level reward with the fraction dropped: 200 / 3 = 66.67 gives
    // 66, and 2 / 3 gives 0.
    for (const Case c : {Case{100, 33.0f}, Case{200, 66.0f}, Case{5, 1.0f}, Case{2, 0.0f}}) {
        SetLevelReward(c.reward);
        EXPECT_EQ(GetGoldPerDiamond(), c.perDiamond) << c.reward;
    }
}

TEST_F(Exchanges, AGoldTradeSpendsAtOnceAndFliesTheGold) {
    SetLevelReward(100);
    GlobalState::Diamonds = 7;
    WalletService::Instance().Init();
    EXPECT_EQ(TradeDiamondsForGold(5, {}), ExchangeResult::Traded);
    EXPECT_EQ(GlobalState::Diamonds, 2);
    ASSERT_EQ(flights->flights.size(), 1u);
    // 5 diamonds at 33 gold each. The 2 left cannot pay for the second trade.
    EXPECT_EQ(flights->flights[0].amount, 165.0);
    EXPECT_EQ(flights->flights[0].source, "gold_Form_convert");
    EXPECT_EQ(TradeDiamondsForGold(5, {}), ExchangeResult::TooFewDiamonds);
    EXPECT_EQ(GlobalState::Diamonds, 2);
}

TEST_F(Exchanges, AGoldTradeWorthNothingIsRefusedWithoutSpending) {
    SetLevelReward(2);
    GlobalState::Diamonds = 10;
    WalletService::Instance().Init();
    EXPECT_TRUE(IsGoldTradeRefused(5, 10));
    // A reward of 2 makes a diamond worth 0 gold, so this must be refused before the diamonds are
    // taken.
    EXPECT_EQ(TradeDiamondsForGold(5, {}), ExchangeResult::NoGold);
    EXPECT_EQ(GlobalState::Diamonds, 10);
    EXPECT_TRUE(flights->flights.empty());
}

TEST_F(Exchanges, TheStaminaVideoGivesTenForNoDiamonds) {
    GlobalState::Diamonds = 3;
    PayStaminaVideo({});
    EXPECT_EQ(GlobalState::Diamonds, 3);
    ASSERT_EQ(flights->flights.size(), 1u);
    EXPECT_EQ(flights->flights[0].amount, 10.0);
    EXPECT_EQ(flights->flights[0].source, "shopbuyEnergy");
}

TEST_F(Exchanges, HoldingMinusForASecondStepsDownToOneAndStaysThere) {
    ExchangeStepper stepper;
    stepper.Open(12);
    stepper.MinusDown(12);
    EXPECT_EQ(stepper.Amount(), 11) << "the tap's own step";
    for (int frame = 0; frame < 60; ++frame) {
        Step(1.0 / 60.0);
        stepper.TickHold(12);
    }
    EXPECT_EQ(stepper.Amount(), 1);
    stepper.MinusUp();
    stepper.PlusDown(3);
    stepper.PlusDown(3);
    stepper.PlusDown(3);
    EXPECT_EQ(stepper.Amount(), 3) << "plus stops at the diamonds held";
}

TEST_F(Exchanges, AHoldInterruptedByClosingDoesNotCarryOver) {
    ExchangeStepper stepper;
    stepper.Open(5);
    stepper.PlusDown(20);
    for (int frame = 0; frame < 40; ++frame) Step(1.0 / 60.0);
    ASSERT_TRUE(stepper.IsPlusHeld());
    // No release event follows, so Reset has to end the hold. Otherwise the ticks below would
    // raise the amount above 5.
    stepper.Reset();  // the panel closes while the button is still pressed
    stepper.Open(5);
    for (int frame = 0; frame < 40; ++frame) {
        Step(1.0 / 60.0);
        stepper.TickHold(20);
    }
    EXPECT_EQ(stepper.Amount(), 5);
    EXPECT_FALSE(stepper.IsPlusHeld());
}

}  // namespace
}  // namespace game::testing
