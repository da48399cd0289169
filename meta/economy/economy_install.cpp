/*
 * Ties the reward, shop and store singletons into core's load, save and daily-reset steps, and
 * returns tokens whose release takes those hooks out again. InstallEconomyServices seeds the
 * random source, sets hooks by step name, attaches a purchase store and adds two resets to those
 * already present. InstallEconomyPanels works separately: it fills static panel hooks and hands
 * out no token. The hook bodies look their service or panel up at the moment they run, so a panel
 * that is closed by then has to be allowed for.
 */
#include "meta/economy/economy_install.h"

#include "core/app/game_data_service.h"
#include "core/data/daily_reset_service.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "meta/menu/main_menu_view.h"
#include "meta/rate/rate_app.h"
#include "meta/rewards/air_drop_service.h"
#include "meta/rewards/free_diamond_service.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/rewards/reward_random.h"
#include "meta/rewards/reward_views.h"
#include "meta/settings/settings_view.h"
#include "meta/shop/diamond_shop_service.h"
#include "meta/shop/shop_views.h"
#include "meta/store/local_store.h"
#include "meta/store/piggy_purchase_service.h"

namespace game {

namespace {

// Step names that the first token clears. A step hooked below under a new name has to be added
// here too, or its lambda stays in GameDataService after the token ends.
constexpr const char* kSteps[] = {"PiggyBankService",    "OnlineGoldPoolService", "DiamondShopService",
                                  "AirDropService",      "FreeDiamondService",    "OnlineBoxService",
                                  "StorePurchaseGrants", "RateAppService"};

// The shared_ptr holds a null pointer but still owns its deleter, and the standard runs that
// deleter for null as well. So undo runs once, when the last copy goes, and comparing a token with
// nullptr does not tell whether it is live. Taking a std::function lets an undo carry captured
// state, as the store's does.
std::shared_ptr<void> Token(std::function<void()> undo) {
    return std::shared_ptr<void>(nullptr, [undo = std::move(undo)](void*) { undo(); });
}

}  // namespace

std::vector<std::shared_ptr<void>> InstallEconomyServices(const EconomyOptions& options) {
    std::vector<std::shared_ptr<void>> tokens;
    RewardRandom::Instance().Seed(options.seed);

    GameDataService& data = GameDataService::Instance();
    // A service's load and save hooks share one step name, which also has to match its entry in
    // kSteps.
    data.SetLoadHook("PiggyBankService", [] { PiggyBankService::Instance().Load(); });
    data.SetLoadHook("OnlineGoldPoolService", [] { OnlineGoldPoolService::Instance().Load(); });
    data.SetLoadHook("DiamondShopService", [] { DiamondShopService::Instance().Load(); });
    data.SetLoadHook("AirDropService", [] { AirDropService::Instance().Load(); });
    data.SetLoadHook("FreeDiamondService", [] { FreeDiamondService::Instance().Init(); });
    data.SetLoadHook("OnlineBoxService", [] { OnlineBoxService::Instance().Init(); });
    data.SetLoadHook("RateAppService", [] { RateAppService::Instance().Load(); });
    data.SetSaveHook("RateAppService", [] { RateAppService::Instance().Save(); });
    data.SetSaveHook("PiggyBankService", [] { PiggyBankService::Instance().Save(); });
    data.SetSaveHook("OnlineGoldPoolService", [] { OnlineGoldPoolService::Instance().Save(); });
    data.SetSaveHook("FreeDiamondService", [] { FreeDiamondService::Instance().Save(); });
    data.SetSaveHook("AirDropService", [] { AirDropService::Instance().Save(); });
    data.SetSaveHook("OnlineBoxService", [] { OnlineBoxService::Instance().Save(); });
    data.SetSaveHook("DiamondShopService", [] { DiamondShopService::Instance().Save(); });

    // The store's ledger sits beside the preferences the saved data (and so the grants) write.
    engine::Prefs& prefs = engine::Preferences();
    // Attach takes the store by reference, so something has to own it until Detach; the first
    // token's lambda does that through its shared_ptr copy.
    auto store = std::make_shared<LocalStore>(LocalStore::LedgerBeside(prefs.FilePath()));
    if (!options.storeScript.empty()) store->SetScriptText(options.storeScript);
    PiggyPurchaseService::Instance().Attach(*store, prefs, SaveDataStore::Instance());
    // Granting is a load step of its own because it adds to the diamond balance, which has to be
    // read first. A result of 0 logs nothing.
    data.SetLoadHook("StorePurchaseGrants", [] {
        WalletService::Instance().Init();  // the diamond balance as just loaded, before anything is added
        const int granted = PiggyPurchaseService::Instance().GrantPending();
        if (granted > 0) engine::Log::Info("store: {} diamonds of a pending purchase granted", granted);
    });
    // The totals are logged before the teardown touches the services. Then the timers stop, the
    // store is detached while the captured pointer still keeps it alive, and the data hooks are
    // emptied last.
    tokens.push_back(Token([store] {
        // The installation ends at quit: one line with what the escrows still hold.
        engine::Log::Info(
            "rewards: pool {}, piggy {}, box held {}", OnlineGoldPoolService::Instance().GetPoolGold(),
            PiggyBankService::Instance().GetStored(), OnlineBoxService::Instance().GetBoxes().size());
        OnlineGoldPoolService::Instance().StopRoundTimer();
        AirDropService::Instance().CancelTimer();
        PiggyPurchaseService::Instance().Detach();
        GameDataService& d = GameDataService::Instance();
        for (const char* step : kSteps) {
            d.SetLoadHook(step, {});
            d.SetSaveHook(step, {});
        }
    }));

    // After the missions and stamina the menu services installed, which stay as they are.
    DailyResetService& reset = DailyResetService::Instance();
    // SetHooks takes the whole struct, so the present hooks are read, two members filled in and
    // the result written back. Passing a struct with just these two would drop the mission and
    // stamina resets.
    DailyResetHooks hooks = reset.GetHooks();
    hooks.resetFreeDiamonds = [] { FreeDiamondService::Instance().ResetDaily(); };
    hooks.resetDiamondShop = [] { DiamondShopService::Instance().ResetDaily(); };
    reset.SetHooks(std::move(hooks));
    // Reads the hooks afresh instead of restoring a snapshot, so changes made to the other resets
    // since the install survive.
    tokens.push_back(Token([] {
        DailyResetService& r = DailyResetService::Instance();
        DailyResetHooks left = r.GetHooks();
        left.resetFreeDiamonds = {};
        left.resetDiamondShop = {};
        r.SetHooks(std::move(left));
    }));
    return tokens;
}

void InstallEconomyPanels() {
    InstallRewardPanels();
    InstallShopPanels();
    InstallSettingsPanel();
    InstallRatePanel();
    PiggyBankMediator::SetPurchase([](std::function<void(const PiggyGrant&)> answer) {
        PiggyPurchaseService::Instance().Buy(std::move(answer));
    });
    // Closing the shop turns the battle tab on, so the shop tab is not left on over the level map.
    DiamondShopMediator::SetCloseHook([] {
        // The menu, its host and the tab can each be missing, and then closing the shop changes no
        // tab. A tab that is already on is left alone.
        auto* menu = PanelService::Instance().Find<MainMenuView>();
        MainMenuViewHost* host = menu != nullptr ? menu->GetHost() : nullptr;
        engine::Toggle* battle =
            host != nullptr ? host->tabs[static_cast<std::size_t>(MainMenuTabKind::Battle)].Get() : nullptr;
        if (battle != nullptr && !battle->IsOn()) battle->SetIsOn(true);
    });
    ExchangeMediator::SetAfterTrade([] { GameDataService::Instance().Save(); });
    // Gives the position of the main menu's gold pool, or the origin when the menu or its pool is
    // not there.
    OnlineGoldPoolMediator::SetCollectButtonLookup([] {
        auto* menu = PanelService::Instance().Find<MainMenuView>();
        MainMenuViewHost* host = menu != nullptr ? menu->GetHost() : nullptr;
        engine::RectTransform* pool = host != nullptr ? host->goldPool.Get() : nullptr;
        return pool != nullptr ? pool->GetTransform().Position() : glm::vec3(0.0f);
    });
}

}  // namespace game
