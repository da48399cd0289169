// tests/support/economy_fixture.h: the reward, shop and store services over the shipped tables, a fixed
// clock and seed, a real preferences file in a temp folder, and a record of every currency flight sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/save_data_store.h"
#include "core/data/wall_clock.h"
#include "core/notifications/app_notifications.h"
#include "meta/rewards/air_drop_service.h"
#include "meta/rewards/free_diamond_service.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/rewards/reward_random.h"
#include "meta/shop/diamond_shop_service.h"
#include "meta/shop/shop_offer_service.h"
#include "meta/store/piggy_purchase_service.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {

// One currency flight: which kind, its amount and its source text.
struct Flight {
    std::string name;
    double amount = 0.0;
    std::string source;
};

// One arrival adds one entry to flights and one name to the inherited heard list, so the two line
// up index for index.
class FlightLog : public testing_support::RecordingMediator {
public:
    FlightLog()
        : RecordingMediator("FlightLog", {std::string(AppNotification::GoldGainAnim),
                                          std::string(AppNotification::DiamondGainAnim),
                                          std::string(AppNotification::StaminaGainAnim)}) {}
    std::vector<Flight> flights;
    // Matches the full notification name and returns 0 when nothing matched. After gold flights of
    // 30 and 20 and a diamond flight of 5, the gold name gives 50.
    [[nodiscard]] double Total(std::string_view name) const {
        double sum = 0.0;
        for (const Flight& f : flights) sum += f.name == name ? f.amount : 0.0;
        return sum;
    }

protected:
    void Heard(const std::string& name, INotification& note) override {
        const BodyValue& amount = note.BodyAt(0);
        // Senders may pass the amount as a double or an integer, so the kind is tested first and
        // an integer is widened. Body slot 0 is the amount and slot 2 the source text; slot 1 is
        // not kept.
        flights.push_back({name, amount.Is(BodyKind::Double) ? amount.AsDouble() : amount.AsInt(),
                           note.BodyAt(2).AsString()});
        // Called last, so an onHeard callback already finds the new entry in flights.
        RecordingMediator::Heard(name, note);
    }
};

class EconomyTest : public ServiceTest {
protected:
    // 2026-03-10 12:00:00 UTC.
    static constexpr std::int64_t kNowMs = 1'773'144'000'000;

    // The base constructor has already reset the facade and the config loader, and clock_ is fixed
    // before this body runs, so the services start under the test time.
    EconomyTest() : clock_(kNowMs) {
        ResetEconomy();
        ConfigLoader& loader = ConfigLoader::Instance();
        loader.SetTextSource(MakeFolderConfigSource(testing_support::SourceDir() / "content" / "GameJson"));
        loader.Init([] {});
        // Must follow ResetEconomy, which resets RewardRandom too and would undo the seed.
        RewardRandom::Instance().Seed(7);
        flights = std::make_shared<FlightLog>();
        Facade::Instance().RegisterMediator(flights);
    }
    // Runs before the members are destroyed, so the services are reset while the preferences and
    // the clock still exist; the base destructor then resets the facade and loader.
    ~EconomyTest() override { ResetEconomy(); }

    static void ResetEconomy() {
        OnlineBoxService::ResetForTests();
        OnlineGoldPoolService::ResetForTests();
        AirDropService::ResetForTests();
        FreeDiamondService::ResetForTests();
        PiggyBankService::ResetForTests();
        DiamondShopService::ResetForTests();
        ShopOfferService::ResetForTests();
        PiggyPurchaseService::ResetForTests();
        RewardRandom::ResetForTests();
    }

    // The reached level and the streaks, as loaded from a save.
    void SetProgress(int level, int wins = 0, int fails = 0) {
        // Values go through the preferences store and are then loaded from it. Omitted streaks are
        // written as 0, so SetProgress(12) also clears earlier wins and fails.
        SaveDataStore store(prefs.Store());
        store.SetLevelId(level);
        store.SetWinCount(wins);
        store.SetFailCount(fails);
        LevelProgressService::Instance().Load(store);
    }
    // Every level's new-level reward R.
    void SetLevelReward(int reward) {
        // Replaces the shipped table with a single row; 300 gives [{"First_cs_WinGold":300}].
        SetTable("LvReward_cs_Config", "[{\"First_cs_WinGold\":" + std::to_string(reward) + "}]");
    }
    SaveDataStore Save() { return SaveDataStore(prefs.Store()); }

    TempPrefs prefs;
    ScopedWallClock clock_;
    std::shared_ptr<FlightLog> flights;
};

}  // namespace game::testing
