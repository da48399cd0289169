// tests/meta/panels/reward_panel_fixture.h: the reward, shop, settings and rate panels as real panels over
// the bundles packed from content/, with the shipped tables, English texts, a fixed clock and seed, ads in
// test mode (every video loads and completes rewarded at once) and a record of every currency flight.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/data/save_data_store.h"
#include "core/data/wall_clock.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "meta/economy/economy_install.h"
#include "meta/popups/popup_queue_service.h"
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
#include "tests/meta/menu/menu_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game::testing_ui {

// Puts the reward panels into a known state before each test and clears it afterwards. The
// services are process-wide singletons, so this function runs both when the panels are installed
// and when the fixture is destroyed; a service left out would carry its state into the next test.
// RewardPanelTest joins the installed panels with the panel fixture, loads tables and English
// texts, and registers a recorder that hears what the panels send through the facade. Tests then
// call Open, Click and Shown, and read amounts from flights.
inline void ResetEconomyServices() {
    OnlineBoxService::ResetForTests();
    OnlineGoldPoolService::ResetForTests();
    AirDropService::ResetForTests();
    FreeDiamondService::ResetForTests();
    PiggyBankService::ResetForTests();
    DiamondShopService::ResetForTests();
    RateAppService::ResetForTests();
    StoreVisibilityService::ResetForTests();
    RewardRandom::ResetForTests();
}

struct EconomyPanelsInstalled : MenuPanelsInstalled {
    // The base installs the menu's panels first. The services are reset before the economy panels
    // go in, so these start on fresh state.
    EconomyPanelsInstalled() {
        ResetEconomyServices();
        InstallEconomyPanels();
        ExchangeMediator::SetAfterTrade({});  // no game save into the real preferences folder
    }
};

// Every gold, diamond and stamina flight: its kind, amount and source text.
class FlightRecorder final : public testing_support::RecordingMediator {
public:
    struct Flight {
        std::string name;
        double amount = 0.0;
        std::string source;
    };
    // Toasts are heard too and land in flights with amount 0, since their first value is text.
    // Filter by name rather than taking the vector's size as a number of payments.
    FlightRecorder()
        : RecordingMediator(
              "PanelFlights",
              {std::string(AppNotification::GoldGainAnim), std::string(AppNotification::DiamondGainAnim),
               std::string(AppNotification::StaminaGainAnim), std::string(AppNotification::DiamondResultAnim),
               std::string(UiNotification::ToastShow)}) {}
    std::vector<Flight> flights;
    [[nodiscard]] double Total(std::string_view name) const {
        double sum = 0.0;
        for (const Flight& f : flights) sum += f.name == name ? f.amount : 0.0;
        return sum;
    }
    [[nodiscard]] int Count(std::string_view name) const {
        int n = 0;
        for (const Flight& f : flights) n += f.name == name ? 1 : 0;
        return n;
    }

protected:
    void Heard(const std::string& name, INotification& note) override {
        // Gold is sent as a double and diamonds as an int, so both kinds are read into one double.
        // Any other kind gives 0.
        const BodyValue& amount = note.BodyAt(0);
        const double value = amount.Is(BodyKind::Double) ? amount.AsDouble()
                             : amount.Is(BodyKind::Int)  ? amount.AsInt()
                                                         : 0.0;
        const BodyValue& source = note.BodyAt(2);
        flights.push_back({name, value, source.Is(BodyKind::String) ? source.AsString() : std::string()});
        RecordingMediator::Heard(name, note);
    }
};

class RewardPanelTest : public EconomyPanelsInstalled, public PanelFixture {
protected:
    // 2026-03-10 12:00:00 UTC.
    static constexpr std::int64_t kNowMs = 1'773'144'000'000;

    RewardPanelTest() : clock_(kNowMs) {
        // A missing table is reported by the ASSERT inside UseShippedTable, but that returns from
        // the helper only, so the constructor still runs to its end.
        for (const char* table : {"Level_cs_Config", "Gun_cs_Config", "Langu_cs_age", "OnlineBox_cs_Config",
                                  "DiamondShop_cs_Config", "GoldReward_cs_Config", "LvReward_cs_Config"})
            UseShippedTable(table);
        // The override is set before Init, so the texts are loaded in English whatever the
        // machine's language.
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
        AdService::Instance().SetTestFlag(true);
        RewardRandom::Instance().Seed(7);
        flights = std::make_shared<FlightRecorder>();
        Facade::Instance().RegisterMediator(flights);
        GlobalState::Diamonds = 0;
        GlobalState::Gold = 0;
    }
    // This body runs before prefs, clock_ and flights are destroyed, so the services are reset
    // while the preferences and the fixed clock still exist.
    ~RewardPanelTest() override {
        AdService::Instance().SetTestFlag(false);
        ResetEconomyServices();
        LevelProgressService::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LanguageService::ResetForTests();
        LocalizedTexts::ResetToDefaults();
    }

    static void UseShippedTable(const char* table) {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" /
                         (std::string(table) + ".json"));
        ASSERT_TRUE(in) << table;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ConfigLoader::Instance().ParseTable(table, text)) << table;
    }
    static void SetTable(std::string_view table, std::string_view json) {
        ASSERT_TRUE(ConfigLoader::Instance().ParseTable(table, json)) << table;
    }
    // Every level's new-level reward R.
    static void SetLevelReward(int reward) {
        SetTable("LvReward_cs_Config", "[{\"First_cs_WinGold\":" + std::to_string(reward) + "}]");
    }
    SaveDataStore Save() { return SaveDataStore(prefs.Store()); }

    // Shows the panel with its notification and lets its template arrive.
    template <class V>
    auto* Open(std::string_view notification, BodyValue body = {}) {
        service->ShowPanelWithBody(V::kTypeName, notification, std::move(body));
        // The template isn't there in the frame of the call, so the view is looked up after three
        // frames. A null result means that no view was made.
        Frames(3);
        V* view = service->Find<V>();
        return view != nullptr ? view->GetHost() : nullptr;
    }
    template <class V>
    [[nodiscard]] bool Shown() const {
        V* view = service->Find<V>();
        return view != nullptr && view->IsShown();
    }
    // Null counts as inactive, so an EXPECT_FALSE on this doesn't prove that the widget exists.
    // ActiveSelf reads the object's own flag and ignores inactive parents.
    static bool Active(const engine::Component* c) {
        return c != nullptr && const_cast<engine::Component*>(c)->GetGameObject().ActiveSelf();
    }
    // The marker keeps a missing text widget apart from an empty text.
    static std::string TextOf(const engine::Text* t) {
        return t != nullptr ? t->GetText() : std::string("<none>");
    }
    // Runs the button's listeners directly, without a pointer or a hit test. The ASSERT leaves
    // only this helper, so the test goes on after a null button.
    static void Click(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }

    game::testing::TempPrefs prefs;
    ScopedWallClock clock_;
    std::shared_ptr<FlightRecorder> flights;
};

}  // namespace game::testing_ui
