// A gold exchange killed in mid-flight: the trade saves the game at once (the save credits the gold still
// flying), so after the kill the saved balance holds both the spend and the gain.
#include <csignal>

#include <gtest/gtest.h>

#include "battle/flow/currency/currency_install.h"
#include "core/app/game_data_service.h"
#include "core/data/prefs_store.h"
#include "core/data/wallet_service.h"
#include "engine/platform/prefs.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

using ExchangeCrash = RewardPanelTest;

TEST_F(ExchangeCrash, AKillInMidFlightKeepsBothTheSpendAndTheGain) {
    testing_support::TempDir data;
    SetLevelReward(100);  // G = 33
    EXPECT_EXIT(
        {
            engine::SetPreferencesFolder(data.Path());
            const auto tokens = InstallCurrencyAnimation({});
            ExchangeMediator::SetAfterTrade([] { GameDataService::Instance().Save(); });
            GlobalState::Diamonds = 7;
            GlobalState::Gold = 10;
            WalletService::Instance().Init();
            GoldExchangeViewHost* host = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
            if (host == nullptr) std::_Exit(3);
            host->tradeButton.Get()->onClick.Invoke();
            Frames(2);  // the coins are on their way
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    engine::Prefs saved(data.Path() / "prefs.json");
    PrefsStore store(saved);
    const SaveDataStore balance(store);
    EXPECT_EQ(balance.GetDiamonds(), 2) << "the five diamonds are spent";
    EXPECT_DOUBLE_EQ(balance.GetGold(), 10.0 + 165.0) << "and their 165 gold kept";
}

}  // namespace
}  // namespace game::testing_ui
