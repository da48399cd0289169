// bench/meta: the menu services' recurring costs: one badge check (five conditions, on the main screen) and
// writing the stamina, mission and sign-in state into the preferences. Targets: a check <= 50 us, the saves
// <= 1 ms.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <benchmark/benchmark.h>

#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/prefs_store.h"
#include "core/data/save_data_store.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "meta/badges/badge_service.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/signin/sign_in_service.h"
#include "meta/stamina/stamina_service.h"

namespace {

void UseShippedTable(const char* table) {
    std::ifstream in(std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / "GameJson" /
                     (std::string(table) + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!game::ConfigLoader::Instance().ParseTable(table, text))
        engine::Log::Error("bench: no table {}", table);
}

// Shipped tables, level 10, a fresh preferences file in the temp folder and the services loaded from it.
struct MenuServices {
    explicit MenuServices(const char* name)
        : file(std::filesystem::temp_directory_path() / name), prefs(Reset(file)), store(prefs), save(store) {
        for (const char* t :
             {"Mission_cs_Config", "SignIn_cs_Config", "LvReward_cs_Config", "Level_cs_Config"})
            UseShippedTable(t);
        game::LevelProgressService::Instance().SetReachedLevel(10);
        game::GlobalState::GameState = std::string(game::AppNotification::GameMain);
        game::StaminaService::Instance().Init(save);
        game::DailyMissionService::Instance().Init(save);
        game::SignInService::Instance().SetPanelOpener({});
        game::SignInService::Instance().Init(save);
        game::SignInService::Instance().SignIn(1,
                                               {});  // a claim today: the day test reads the clock and dates
    }
    ~MenuServices() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    static const std::filesystem::path& Reset(const std::filesystem::path& f) {
        std::error_code ec;
        std::filesystem::remove(f, ec);
        return f;
    }

    engine::World world;
    std::filesystem::path file;
    engine::Prefs prefs;
    game::PrefsStore store;
    game::SaveDataStore save;
};

void BM_BadgeTick(benchmark::State& state) {
    MenuServices services("bulwark_bench_badges.json");
    game::BadgeService& badges = game::BadgeService::Instance();
    game::BadgeSources sources;  // the missions and sign-in dots keep reading their services
    sources.weaponShop = [] { return false; };
    sources.attribute = [] { return true; };
    sources.skinShop = [] { return false; };
    badges.SetSources(std::move(sources));
    const bool flip = state.range(0) != 0;
    for (auto _ : state) {
        if (flip) badges.ResetShown(game::BadgeKind::Attribute);  // one dot sent again every check
        badges.Tick();
    }
    state.SetLabel(flip ? "one dot changes" : "nothing changes");
}
BENCHMARK(BM_BadgeTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveMenuServices(benchmark::State& state) {
    MenuServices services("bulwark_bench_save.json");
    for (auto _ : state) {
        game::StaminaService::Instance().Save(services.save);
        game::DailyMissionService::Instance().Save(services.save);
        game::SignInService::Instance().Save(services.save);
        benchmark::DoNotOptimize(services.prefs.Save());  // the one atomic file write of a pause
    }
}
BENCHMARK(BM_SaveMenuServices)->Unit(benchmark::kMicrosecond);

}  // namespace
