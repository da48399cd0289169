// The reward, shop, settings and rate panels headless over bundles packed from content/: opening each of
// the eleven panels cold (template load, instantiation, registration; printed once) and warm (show, init,
// one frame), one frame's work of a held exchange button, cutting a 100,000-character document, and an hour
// of game time in the idle main menu with the gold pool's, the held box's and the badges' timers running.
// Goals: cold <= 30 ms, warm <= 3 ms, held button <= 0.2 ms, cut <= 5 ms, idle frame <= 5 us.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ads/ad_service.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "meta/economy/economy_install.h"
#include "meta/menu/main_menu_view.h"
#include "meta/privacy/privacy_text.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/reward_views.h"
#include "meta/shop/diamond_shop_service.h"
#include "meta/shop/shop_views.h"
#include "tools/bundle_builder/builder.h"

namespace {

using namespace game;
namespace fs = std::filesystem;

// Reads in binary, so the bytes arrive unchanged. A path that can't be opened gives an empty
// string and no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

struct Panel {
    const char* view;
    std::string_view notification;
};
// A row's index is the argument of BM_OpenPanelWarm, and the cold openings run and print in this
// order. A new row needs the DenseRange bound raised with it.
const Panel kPanels[] = {
    {"AirDropView", UiNotification::AirDropInit},
    {"OnlineGoldPoolView", UiNotification::OnlineGoldPoolInit},
    {"OnlineBoxView", UiNotification::OnlineBoxInit},
    {"BoxRewardClaimView", UiNotification::BoxRewardClaimInit},
    {"FreeDiamondView", UiNotification::FreeDiamondInit},
    {"PiggyBankView", UiNotification::PiggyBankInit},
    {"GoldExchangeView", UiNotification::GoldExchangeInit},
    {"StaminaExchangeView", UiNotification::StaminaExchangeInit},
    {"DiamondShopView", UiNotification::DiamondShopInit},
    {"SettingsView", UiNotification::SettingsInit},
    {"RateAppView", UiNotification::RateAppInit},
};

// The main scene's UI with the panel service over freshly packed bundles, and the menu's panels real.
class Menu {
public:
    // Order matters: the content is packed first, component types are registered before the scene
    // is built, and the panel service gets the bundle manager before its Init.
    Menu() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        // The process id keeps two runs at the same time from sharing a folder.
        dir_ = fs::temp_directory_path() / ("bulwark_panels_bench_" + std::to_string(::getpid()));
        const fs::path src = fs::path(BULWARK_SOURCE_DIR) / "content";
        // A recursive copy creates its target folder but not missing parents, so content/Prefabs
        // has to exist first. This also makes the parent for Scenes.
        fs::create_directories(dir_ / "content" / "Prefabs");
        fs::copy(src / "Prefabs" / "UI", dir_ / "content" / "Prefabs" / "UI", fs::copy_options::recursive);
        fs::copy(src / "Scenes", dir_ / "content" / "Scenes", fs::copy_options::recursive);
        (void)tools::BuildBundles({.contentDir = dir_ / "content", .outDir = dir_ / "out"});

        InstallMenuPanels();
        InstallEconomyPanels();
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPanelViewHosts();
        if (auto scene = engine::SceneAsset::Parse("Major", ReadFile(src / "Scenes" / "Major.scene")))
            engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
        const fs::path out = dir_ / "out";
        // The bundle manager runs on game time, which moves only when Frame is called. The lambda
        // holds this, so a Menu must stay at one address.
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(out);
        bundles.PathResolver().SetPersistentDataPath(out / "data");
        bundles.Init(ReadFile(out / "dep.all"), nullptr);
        PanelService::Instance().SetBundleManager(bundles);
        PanelService::Instance().Init();
        for (const char* table : {"Level_cs_Config", "Gun_cs_Config", "Langu_cs_age", "OnlineBox_cs_Config",
                                  "DiamondShop_cs_Config", "GoldReward_cs_Config", "LvReward_cs_Config"})
            (void)ConfigLoader::Instance().ParseTable(
                table, ReadFile(src / "GameJson" / (std::string(table) + ".json")));
        // Set before Init, so the override is already in place when the service starts.
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
        AdService::Instance().SetTestFlag(true);
        DiamondShopService::Instance().ResetDaily();
        GlobalState::Diamonds = 1000000;
    }
    // The panel service was handed a reference to bundles, so it is reset while the bundles and
    // the world are still alive. The folder goes last, and the error code keeps a failed removal
    // from throwing out of the destructor.
    ~Menu() {
        PanelService::ResetForTests();
        Facade::ResetForTests();
        bundles.RemoveAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Advances game time by the given step, however long the work really takes. Timers and tweens
    // tick between the two update passes, and the UI comes after late update so it picks up what
    // those changed. Pending bundle reads are waited for inside the frame, so their cost counts in
    // a cold opening.
    void Frame(float seconds = 1.0f / 60.0f) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        engine::Ui().Update();  // as the runtime's late-update hook: only what changed
        bundles.Tick();
        bundles.WaitForPendingReads();
        world.EndFrame();
    }
    // Shows the panel and steps frames until it is shown; the milliseconds taken.
    double Open(const Panel& p) {
        const auto start = std::chrono::steady_clock::now();
        PanelService& service = PanelService::Instance();
        // The body differs by panel: false and 0 as an array here, a single 0 for OnlineBoxView,
        // and an empty value for the others.
        if (std::string_view(p.view) == "BoxRewardClaimView") {
            service.ShowPanelWithBody(p.view, p.notification, BodyArray{BodyValue(false), BodyValue(0)});
        } else {
            service.ShowPanelWithBody(
                p.view, p.notification,
                std::string_view(p.view) == "OnlineBoxView" ? BodyValue(0) : BodyValue());
        }
        // The frame runs before the test, so an opening includes at least one. After ten frames
        // the loop gives up, and the elapsed time is returned all the same.
        for (int i = 0; i < 10; ++i) {
            Frame();
            const PanelView* view = service.FindView(p.view);
            if (view != nullptr && view->IsShown()) break;
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void Hide(const Panel& p) { PanelService::Instance().HidePanel(p.view); }

    // Declared before bundles, so it is destroyed after them; the bundles' clock reads this
    // world's time.
    engine::World world;
    AssetBundleManager bundles;

private:
    fs::path dir_;
};

// The first call builds the menu and then times the cold openings, before the calling benchmark
// starts its loop. Later calls get the same menu, so whatever one benchmark leaves open or running
// carries over to the next.
Menu& TheMenu() {
    static Menu menu;
    static const bool cold = [] {
        std::printf("cold openings (ms), goal <= 30:\n");
        for (const Panel& p : kPanels) {
            const double ms = menu.Open(p);
            // The time is already taken, so hiding and the frame after it don't count towards the
            // cold figure.
            menu.Hide(p);
            menu.Frame();
            std::printf("  %-22s %.2f\n", p.view, ms);
        }
        return true;
    }();
    (void)cold;
    return menu;
}

void BM_OpenPanelWarm(benchmark::State& state) {
    Menu& menu = TheMenu();
    const Panel& p = kPanels[state.range(0)];
    for (auto _ : state) {
        menu.Open(p);
        // Only Open is timed. The panel is hidden again off the clock, so the next pass has a real
        // opening to do.
        state.PauseTiming();
        menu.Hide(p);
        menu.Frame();
        state.ResumeTiming();
    }
    state.SetLabel(p.view);
}
BENCHMARK(BM_OpenPanelWarm)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

void BM_HeldExchangeButtonFrame(benchmark::State& state) {
    Menu& menu = TheMenu();
    const Panel stamina{"StaminaExchangeView", UiNotification::StaminaExchangeInit};
    menu.Open(stamina);
    auto* view = PanelService::Instance().Find<StaminaExchangeView>();
    StaminaExchangeMediator* mediator = view != nullptr ? view->GetMediator() : nullptr;
    // Covers both a view that isn't found and a view without a mediator.
    if (mediator == nullptr) {
        state.SkipWithError("no stamina exchange");
        return;
    }
    mediator->PlusDown();
    // 40 frames at 1/60 s are about 0.67 s of game time; the hold is reached after 30.
    for (int i = 0; i < 40; ++i) menu.Frame();  // past the 0.5 s hold
    for (auto _ : state) {
        // Called directly instead of through Frame, so game time stands still in this loop and the
        // rest of the frame isn't measured.
        mediator->TickHold();  // a step and its text refresh, every frame while held
        engine::Ui().Update();
    }
    // Ends the hold before the panel is hidden, since the menu is shared with the benchmarks that
    // follow.
    mediator->PlusUp();
    menu.Hide(stamina);
    menu.Frame();
}
BENCHMARK(BM_HeldExchangeButtonFrame)->Unit(benchmark::kMicrosecond);

void BM_SplitLongText(benchmark::State& state) {
    std::string text;
    while (text.size() < 100000)
        text += "A clause of the agreement that runs on for a while before it ends.\n";
    // The line is 67 characters long, so the loop stops at 1,493 copies, or 100,031 characters.
    // The cut drops 31 and leaves the last clause unfinished.
    text.resize(100000);
    std::size_t pieces = 0;
    // Summing the piece counts gives the result a use, so the calls can't be optimized away.
    for (auto _ : state) pieces += SplitLongText(text).size();
    benchmark::DoNotOptimize(pieces);
}
BENCHMARK(BM_SplitLongText)->Unit(benchmark::kMillisecond);

void BM_IdleMenuHour(benchmark::State& state) {
    Menu& menu = TheMenu();
    OnlineBoxService::Instance().Init();
    menu.Open({MainMenuView::kTypeName, MainMenuNotification::MainMenuInit});
    // Half a second of game time, so the opening's own work is over before the measured hour.
    for (int i = 0; i < 30; ++i) menu.Frame();
    constexpr int kFrames = 60 * 60 * 60;  // an hour at 60 frames a second
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) menu.Frame();
    }
    // Rate and invert together give time divided by frames, in seconds. If the 216,000 frames take
    // 1.08 s, the value is 0.000005, which the console prints with a micro suffix.
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.counters["pool_rounds"] = OnlineGoldPoolService::Instance().GetRounds();
    // Otherwise the round timer would go on running in the shared menu.
    OnlineGoldPoolService::Instance().StopRoundTimer();
}
// One pass is already a full hour, and the pool's state moves on during it, so a second pass would
// start from a different state.
BENCHMARK(BM_IdleMenuHour)->Iterations(1)->Unit(benchmark::kSecond);

// The same hour with a full pool: its timer paused and its marker still, so what remains is the menu with the
// held box's and the badges' timers.
void BM_IdleMenuHourPoolFull(benchmark::State& state) {
    Menu& menu = TheMenu();
    // Set before the menu opens, so the view starts out with the pool already full.
    OnlineGoldPoolService::Instance().SetStateForTests(OnlineGoldPoolService::kMaxRounds, 790);
    menu.Open({MainMenuView::kTypeName, MainMenuNotification::MainMenuInit});
    for (int i = 0; i < 30; ++i) menu.Frame();
    constexpr int kFrames = 60 * 60 * 60;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) menu.Frame();
    }
    // Computed as in BM_IdleMenuHour, so the difference between the two values is roughly what a
    // filling pool adds to a frame.
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_IdleMenuHourPoolFull)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
