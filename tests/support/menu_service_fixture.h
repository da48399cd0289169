// tests/support/menu_service_fixture.h: the data-service fixture plus what the menu services need: a prefs
// file in a temp folder with a saved-data store over it, a fixed local clock and time zone, the shipped
// tables of content/GameJson, a panel opener that records, and a log of notification bodies.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/daily_reset_service.h"
#include "core/data/mission_counter.h"
#include "core/data/save_data_store.h"
#include "core/data/wall_clock.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/framework/notification.h"
#include "meta/badges/badge_service.h"
#include "meta/common/panel_opener.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/signin/sign_in_service.h"
#include "meta/stamina/stamina_service.h"
#include "tests/support/scoped_zone.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {

// Keeps every notification of the given names with its body, in order.
class BodyRecorder final : public Mediator {
public:
    struct Heard {
        std::string name;
        BodyValue body;   // a single body
        BodyArray bodys;  // an array body
    };
    explicit BodyRecorder(std::vector<std::string> names)
        : Mediator("BodyRecorder"), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() override {
        for (const std::string& n : names_)
            RegistEvent(n, [this](INotification& note) {
                heard.push_back({note.Name(), note.Body(), note.Bodys()});
            });
        return names_;
    }
    [[nodiscard]] int Count(std::string_view name) const {
        int n = 0;
        for (const Heard& h : heard) n += h.name == name ? 1 : 0;
        return n;
    }
    std::vector<Heard> heard;

private:
    std::vector<std::string> names_;
};

// What a service asked the panels to do.
struct PanelLog {
    struct Shown {
        std::string view;
        std::string notification;
        BodyValue body;
    };
    std::vector<Shown> shown;
    std::vector<std::string> hidden;

    [[nodiscard]] PanelOpener Opener() {
        return PanelOpener{
            .show =
                [this](std::string_view view, std::string_view notification, BodyValue body) {
                    shown.push_back({std::string(view), std::string(notification), std::move(body)});
                },
            .hide = [this](std::string_view view) { hidden.emplace_back(view); },
        };
    }
    [[nodiscard]] int CountShown(std::string_view view) const {
        int n = 0;
        for (const Shown& s : shown) n += s.view == view ? 1 : 0;
        return n;
    }
};

// China Standard Time: UTC+8 all year, so local dates never shift with daylight saving.
inline constexpr const char* kMenuTestZone = "Asia/Shanghai";

class MenuServiceTest : public ServiceTest {
protected:
    MenuServiceTest() : zone_(kMenuTestZone), clock_(LocalMs(2026, 3, 10, 12, 0)), store_(prefs_.Store()) {
        ResetMenuServices();
        SetLevels(50);
    }
    ~MenuServiceTest() override { ResetMenuServices(); }

    static void ResetMenuServices() {
        StaminaService::ResetForTests();
        DailyMissionService::ResetForTests();
        SignInService::ResetForTests();
        PopupQueueService::ResetForTests();
        BadgeService::ResetForTests();
        MissionCounter::ResetForTests();
    }

    // A local date and time of the test zone, as UTC milliseconds.
    static std::int64_t LocalMs(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        return DailyResetService::ToEpochMs(
            {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
    }
    void SetNow(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        clock_.Set(LocalMs(year, month, day, hour, minute, second));
    }

    // Loads a shipped table of content/GameJson into the game's loader.
    static void UseShippedTable(std::string_view table) {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" /
                         (std::string(table) + ".json"));
        ASSERT_TRUE(in) << table;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SetTable(table, text);
    }

    static void SetReachedLevel(int level) { LevelProgressService::Instance().SetReachedLevel(level); }

    std::shared_ptr<BodyRecorder> Record(std::vector<std::string> names) {
        auto recorder = std::make_shared<BodyRecorder>(std::move(names));
        Facade::Instance().RegisterMediator(recorder);
        return recorder;
    }

    // The store over a reopened file, as after a restart.
    SaveDataStore& Restart() {
        reopened_ = std::make_unique<SaveDataStore>(prefs_.Reopen());
        return *reopened_;
    }

    ScopedZone zone_;
    ScopedWallClock clock_;
    TempPrefs prefs_;
    SaveDataStore store_;
    std::unique_ptr<SaveDataStore> reopened_;
    PanelLog panels_;
};

}  // namespace game::testing
