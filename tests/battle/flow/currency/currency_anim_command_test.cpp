/*
 * Sends currency notifications, steps frames until the icons land, and compares what a listening
 * probe saw with the balances. An amount is split into equal shares, one per icon, and a share is
 * credited as its icon arrives, just before the probe hears of it. The tests also cover the ways
 * round that path: a missing counter or a save credits at once, while clearing battle gold drops
 * what is still in the air. Balances, pending shares and the flight list are shared static state,
 * so the order of sending, running and checking matters.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/currency/currency_install.h"
#include "core/app/game_data_service.h"
#include "core/notifications/app_notifications.h"
#include "tests/battle/flow/currency/currency_fixture.h"

namespace game::testing {
namespace {

const glm::vec3 kStart{0.0f, -4.0f, 0.0f};

// One reward and what it should turn into. share is the amount divided by icons, and menuCode is
// the code the probe should hear: 1 for gold, 2 for diamonds, 3 for stamina.
struct GainCase {
    const char* label;
    std::string_view notification;
    BodyValue amount;
    int icons;
    double share;
    int menuCode;
};

class GainTest : public CurrencyTest, public ::testing::WithParamInterface<GainCase> {};

// Checks three moments: after the send icons fly but the gold is untouched, at each arrival the
// balance has moved by one share, and after 5 s the whole amount is in and no share is pending.
TEST_P(GainTest, FliesItsIconsAndCreditsOneShareEach) {
    const GainCase& c = GetParam();
    double stamina = 0.0;
    CurrencyHooks::SetStaminaCredit([&stamina](double amount) { stamina += amount; });
    Send(c.notification, {c.amount, kStart, "gold_Form_shop"});
    const std::size_t flying =
        Flying<FlyingCoin>().size() + Flying<FlyingDiamond>().size() + Flying<FlyingStamina>().size();
    EXPECT_EQ(flying, static_cast<std::size_t>(c.icons));
    EXPECT_EQ(GlobalState::Gold, 0.0) << "nothing is credited before an icon arrives";
    Run(5.0f);

    ASSERT_EQ(probe->seen.size(), static_cast<std::size_t>(c.icons));
    double previousGold = 0.0;
    for (std::size_t i = 0; i < probe->seen.size(); ++i) {
        const ArrivalProbe::Seen& s = probe->seen[i];
        EXPECT_EQ(s.code, c.menuCode);
        if (c.menuCode == 1) {
            // The probe's snapshot already includes the share of the icon that landed, so the
            // first difference is measured from 0.
            EXPECT_NEAR(s.gold - previousGold, c.share, 1e-9) << "arrival " << i;
            previousGold = s.gold;
        } else if (c.menuCode == 2) {
            // The running total is rounded, not the single share. With 1.2 per icon the counter
            // reads 1, 2, 4, 5, 6 and ends at 30 after 25 icons; rounding each share to 1 would
            // stop at 25.
            EXPECT_EQ(s.diamonds, static_cast<int>(std::nearbyint(c.share * static_cast<double>(i + 1))));
        }
    }
    const double total = c.share * c.icons;
    if (c.menuCode == 1) {
        EXPECT_NEAR(GlobalState::Gold, total, 1e-9);
    } else if (c.menuCode == 2) {
        EXPECT_EQ(GlobalState::Diamonds, static_cast<int>(std::lround(total)));
    } else {
        // Stamina isn't compared arrival by arrival, just as the sum the credit hook received.
        EXPECT_NEAR(stamina, total, 1e-9);
    }
    EXPECT_EQ(CurrencyAnimCommand::PendingShareCount(), 0);
    EXPECT_TRUE(Flying<FlyingCoin>().empty());
}

// The icon count follows the whole part of the amount, with at least 1 and at most 25: 12.5 flies
// 12 icons, 0.5 flies one, and 1000 flies 25 worth 40 each. Gold amounts are doubles, diamonds and
// stamina ints, and the type matters to the receiver. Labels become test names, which allow no
// dots, hence Gold12_5.
INSTANTIATE_TEST_SUITE_P(
    Currency, GainTest,
    ::testing::Values(
        GainCase{"Gold10", AppNotification::GoldGainAnim, BodyValue(10.0), 10, 1.0, 1},
        GainCase{"Gold1000", AppNotification::GoldGainAnim, BodyValue(1000.0), 25, 40.0, 1},
        GainCase{"Gold12_5", AppNotification::GoldGainAnim, BodyValue(12.5), 12, 12.5 / 12.0, 1},
        GainCase{"GoldHalf", AppNotification::GoldGainAnim, BodyValue(0.5), 1, 0.5, 1},
        GainCase{"Diamonds30", AppNotification::DiamondGainAnim, BodyValue(30), 25, 1.2, 2},
        GainCase{"Stamina26", AppNotification::StaminaGainAnim, BodyValue(26), 25, 26.0 / 25.0, 3}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return std::string(info.param.label); });

// A rejected amount is also not credited, unlike a valid one whose counter is missing.
// CollectCoinAnim has a command bound to it, yet sending it flies no coin or diamond and pays
// nothing.
TEST_F(CurrencyTest, ZeroOrWronglyTypedAmountsFlyNothing) {
    Send(AppNotification::GoldGainAnim, {0.0, kStart, "gold_Form_shop"});
    Send(AppNotification::DiamondGainAnim, {-3, kStart, ""});
    Send(AppNotification::DiamondGainAnim, {5.0, kStart, ""});  // diamonds travel as int: read as 0
    Send(AppNotification::CollectCoinAnim, {5.0, kStart, ""});
    Send("SOMETHING_ELSE", {5.0, kStart, ""});
    EXPECT_TRUE(Flying<FlyingCoin>().empty());
    EXPECT_TRUE(Flying<FlyingDiamond>().empty());
    Run(3.0f);
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_EQ(GlobalState::Gold, 0.0);
    EXPECT_EQ(GlobalState::Diamonds, 0);
}

TEST_F(CurrencyTest, EverySevenNamesAreBoundAtFacadeSetUp) {
    for (std::string_view name :
         {AppNotification::GoldGainAnim, AppNotification::DiamondGainAnim, AppNotification::StaminaGainAnim,
          AppNotification::DiamondResultAnim, AppNotification::BattleGoldGainAnim,
          AppNotification::BattleGoldClearAnim, AppNotification::CollectCoinAnim}) {
        EXPECT_TRUE(Facade::Instance().HasCommand(name)) << name;
    }
}

// Battle gold splits into four coins whatever the amount: 7 gives 1.75 each, so the wallet reads
// 1.75, 3.5, 5.25 and 7. One notification makes one flight that holds its four items.
TEST_F(CurrencyTest, BattleGoldFliesFourCoinsAndTheFlightLeavesTheList) {
    Send(AppNotification::BattleGoldGainAnim, {glm::vec3(1.0f, 0.0f, 10.0f), 7.0});
    EXPECT_EQ(Flying<FlyingBattleCoin>().size(), 4u);
    ASSERT_EQ(CurrencyAnimCommand::Flights().size(), 1u);
    EXPECT_EQ(CurrencyAnimCommand::Flights()[0]->Total, 7.0);
    EXPECT_EQ(CurrencyAnimCommand::Flights()[0]->Items.size(), 4u);
    Run(1.9f);
    EXPECT_TRUE(probe->seen.empty()) << "the coins pop for 2 s before they fly";
    Run(4.0f);
    ASSERT_EQ(probe->seen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(probe->seen[i].name, CurrencyNotification::BattleHudCoin);
        EXPECT_DOUBLE_EQ(probe->seen[i].battleGold, 1.75 * static_cast<double>(i + 1));
    }
    EXPECT_TRUE(CurrencyAnimCommand::Flights().empty());
    EXPECT_EQ(GlobalState::Gold, 0.0) << "battle gold is not the wallet's gold";
}

TEST_F(CurrencyTest, AFlightThatRoundsToFinishedEarlyStillCreditsItsLastCoins) {
    Send(AppNotification::BattleGoldGainAnim, {glm::vec3(0.0f, 0.0f, 10.0f), 1.0});
    std::vector<std::size_t> flightsSeen;
    // Records the length of the flight list at the moment each arrival is heard, since after the
    // run the list is empty either way.
    probe->onHeard = [&flightsSeen](INotification&) {
        flightsSeen.push_back(CurrencyAnimCommand::Flights().size());
    };
    Run(6.0f);
    ASSERT_EQ(probe->seen.size(), 4u);
    // 1 - 2 x 0.25 = 0.5 rounds half to even to 0: the flight leaves the list after its second coin
    // (each notification goes out before that step).
    EXPECT_EQ(flightsSeen, (std::vector<std::size_t>{1, 1, 0, 0}));
    EXPECT_TRUE(CurrencyAnimCommand::Flights().empty());
    // The third and fourth coins land after their flight has left the list, so crediting must not
    // depend on finding the flight there.
    EXPECT_DOUBLE_EQ(WalletService::Instance().GetBattleGold(), 1.0);
}

TEST_F(CurrencyTest, ClearingBattleGoldMidFlightCreditsNothingAndEmptiesTheList) {
    Send(AppNotification::BattleGoldGainAnim, {glm::vec3(1.0f, 0.0f, 10.0f), 7.0});
    Send(AppNotification::BattleGoldGainAnim, {glm::vec3(-1.0f, 0.0f, 12.0f), 3.0});
    // Half a second is still inside the 2 s pop, so none of the eight coins has paid out when the
    // clear comes.
    Run(0.5f);
    Send(AppNotification::BattleGoldClearAnim, {});
    EXPECT_TRUE(CurrencyAnimCommand::Flights().empty());
    EXPECT_TRUE(Flying<FlyingBattleCoin>().empty());
    // Runs past the time the coins would have landed, to show that no late arrival pays or
    // notifies.
    Run(5.0f);
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_EQ(WalletService::Instance().GetBattleGold(), 0.0);
}

// The body brings its own end point and callback. The callback runs once per diamond, while the
// balance stays at 0 and the probe hears nothing.
TEST_F(CurrencyTest, DiamondResultCallsBackPerArrivalAndCreditsNothing) {
    int arrivals = 0;
    const glm::vec3 end{2.0f, 5.0f, 0.0f};
    Send(AppNotification::DiamondResultAnim, {6, kStart, end, BodyCallback([&arrivals] { ++arrivals; })});
    const std::vector<FlyingDiamond*> diamonds = Flying<FlyingDiamond>();
    ASSERT_EQ(diamonds.size(), 6u);
    for (const FlyingDiamond* d : diamonds) EXPECT_FLOAT_EQ(d->GetTransform().LocalScale().x, 1.5f);
    Run(5.0f);
    EXPECT_EQ(arrivals, 6);
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_TRUE(probe->seen.empty());
}

// No frame is run here: the full amounts must be in the balances when Send returns, with no icon
// or flight created.
TEST_F(CurrencyTest, WithoutItsCounterARewardIsCreditedAtOnce) {
    RemoveAnchor(CurrencyAnchor::Gold);
    RemoveAnchor(CurrencyAnchor::BattleGold);
    Send(AppNotification::GoldGainAnim, {0.5, kStart, "gold_Form_goldpool"});
    Send(AppNotification::BattleGoldGainAnim, {kStart, 7.0});
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 0.5);
    EXPECT_DOUBLE_EQ(WalletService::Instance().GetBattleGold(), 7.0);
    EXPECT_TRUE(Flying<FlyingCoin>().empty());
    EXPECT_TRUE(Flying<FlyingBattleCoin>().empty());
    EXPECT_TRUE(CurrencyAnimCommand::Flights().empty());
}

TEST_F(CurrencyTest, ASaveMidFlightCreditsTheRestAndLaterArrivalsAddNothing) {
    // Wired as the app does it: installed before the facade is built, so each name has one command.
    AppFacade::ResetForTests();
    double stamina = 0.0;
    const std::vector<std::shared_ptr<void>> tokens =
        InstallCurrencyAnimation({.creditStamina = [&stamina](double amount) { stamina += amount; }});
    AppFacade::Create();
    // The facade was rebuilt after the fixture's set-up, so the probe has to be registered with
    // the new one.
    Facade::Instance().RegisterMediator(probe);
    // Calling front() on an empty list is undefined, so this must stop the test first.
    ASSERT_FALSE(GameDataService::SaveOrder().empty());
    EXPECT_EQ(GameDataService::SaveOrder().front(), "CurrencyAnimCommand")
        << "credited before balances are written";

    Send(AppNotification::GoldGainAnim, {10.0, kStart, "gold_Form_shop"});
    Send(AppNotification::DiamondGainAnim, {30, kStart, "Diamond_Form_Sign"});
    Send(AppNotification::StaminaGainAnim, {5, kStart, "convertstrength"});
    while (probe->seen.size() < 3 && now < 10.0) Frame();
    // The loop before this also ends after 10 s without arrivals. Together the two checks prove
    // the save really falls mid-flight, with some shares paid and others still pending.
    ASSERT_GE(probe->seen.size(), 3u);
    ASSERT_GT(CurrencyAnimCommand::PendingShareCount(), 0);
    // Pays the pending shares and leaves the icons flying, so the totals must already be final
    // before another frame runs.
    GameDataService::Instance().RunSaveHook("CurrencyAnimCommand");
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 10.0);
    EXPECT_EQ(GlobalState::Diamonds, 30);
    EXPECT_DOUBLE_EQ(stamina, 5.0);
    EXPECT_EQ(CurrencyAnimCommand::PendingShareCount(), 0);
    Run(5.0f);
    // 10 gold, 25 diamond and 5 stamina icons make 40 arrivals, counting those before the save.
    // The ones after it find their share already paid.
    EXPECT_EQ(probe->seen.size(), 40u) << "the counters still animate every arrival";
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 10.0);
    EXPECT_EQ(GlobalState::Diamonds, 30);
    EXPECT_DOUBLE_EQ(stamina, 5.0);
    // The service is a single shared instance, so the hook would otherwise carry over into later
    // tests.
    GameDataService::Instance().SetSaveHook("CurrencyAnimCommand", {});
}

}  // namespace
}  // namespace game::testing
