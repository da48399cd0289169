// The main menu and its level map headless over bundles packed from content/: the first opening, from
// MainMenuInit to the first frame built for drawing with the map filled (cold, printed once) and the
// reopening after a battle (warm); and a scroll of the map from its bottom page to its top by injected drags,
// each frame's logic and UI work timed, with the most page cells alive at once. Goals: cold <= 60 ms, warm <=
// 5 ms; scrolling <= 1 ms a frame with at most 4 page cells.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/language_service.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/render/window.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "meta/map/level_map_view.h"
#include "meta/menu/main_menu_view.h"
#include "tools/bundle_builder/builder.h"

namespace {

using namespace game;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The main scene's UI with the panel service over freshly packed bundles and the menu's panels real.
class Menu {
public:
    Menu() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        dir_ = fs::temp_directory_path() / ("bulwark_menu_bench_" + std::to_string(::getpid()));
        const fs::path src = fs::path(BULWARK_SOURCE_DIR) / "content";
        fs::create_directories(dir_ / "content" / "Prefabs");
        fs::copy(src / "Prefabs" / "UI", dir_ / "content" / "Prefabs" / "UI", fs::copy_options::recursive);
        fs::copy(src / "Scenes", dir_ / "content" / "Scenes", fs::copy_options::recursive);
        (void)tools::BuildBundles({.contentDir = dir_ / "content", .outDir = dir_ / "out"});

        InstallMenuPanels();
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPanelViewHosts();
        if (auto scene = engine::SceneAsset::Parse("Major", ReadFile(src / "Scenes" / "Major.scene")))
            engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
        const fs::path out = dir_ / "out";
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(out);
        bundles.PathResolver().SetPersistentDataPath(out / "data");
        bundles.Init(ReadFile(out / "dep.all"), nullptr);
        PanelService::Instance().SetBundleManager(bundles);
        PanelService::Instance().Init();
        for (const char* table : {"Level_cs_Config", "Gun_cs_Config", "Langu_cs_age", "LvReward_cs_Config"})
            (void)ConfigLoader::Instance().ParseTable(
                table, ReadFile(src / "GameJson" / (std::string(table) + ".json")));
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
        LevelProgressService::Instance().SetReachedLevel(3);
    }
    ~Menu() {
        PanelService::ResetForTests();
        Facade::ResetForTests();
        bundles.RemoveAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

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
    // The draw list of the frame, as the renderer would take it.
    void BuildDrawList() {
        engine::FrameSubmission frame;
        renderer_.Build(engine::Ui(), frame.overlays);
        benchmark::DoNotOptimize(frame.overlays.size());
    }
    [[nodiscard]] LevelMapView* Map() const { return PanelService::Instance().Find<LevelMapView>(); }
    [[nodiscard]] bool MapFilled() const {
        const LevelMapView* map = Map();
        return map != nullptr && map->IsShown() && map->GetMediator()->List().GetCurrentNode() != nullptr;
    }
    // MainMenuInit until a frame is built with the map filled; the milliseconds taken (frames at 1/60 s, so
    // the map's 0.1 s timer counts as game time, not as work).
    double Open() {
        const auto start = Clock::now();
        PanelService::Instance().ShowPanelWithBody(MainMenuView::kTypeName,
                                                   MainMenuNotification::MainMenuInit);
        for (int i = 0; i < 30 && !MapFilled(); ++i) Frame();
        BuildDrawList();
        return MsSince(start);
    }
    void Close() {
        PanelService::Instance().HidePanel(LevelMapView::kTypeName);
        PanelService::Instance().HidePanel(MainMenuView::kTypeName);
        Frame();
    }

    static constexpr int kFillFrames = 8;  // 0.133 s

    engine::World world;
    AssetBundleManager bundles;

private:
    fs::path dir_;
    engine::UiRenderer renderer_;
};

Menu& TheMenu() {
    static Menu menu;
    static const bool cold = [] {
        const double ms = menu.Open();
        std::printf("main menu first opening with the map filled (cold): %.2f ms, goal <= 60 (%s)\n", ms,
                    menu.MapFilled() ? "filled" : "NOT FILLED");
        menu.Close();
        return true;
    }();
    (void)cold;
    return menu;
}

void BM_MainMenuReopen(benchmark::State& state) {
    Menu& menu = TheMenu();
    for (auto _ : state) {
        menu.Open();
        state.PauseTiming();
        menu.Close();
        state.ResumeTiming();
    }
    state.SetLabel("goal <= 5 ms");
}
BENCHMARK(BM_MainMenuReopen)->Unit(benchmark::kMillisecond);

// Drags of 540 px from the bottom page to the top (the flick's inertia between them), one frame's work timed
// at a time: the pointer event, the scroll, the list's page recycling and fills, the UI's update.
void BM_ScrollMapBottomToTop(benchmark::State& state) {
    Menu& menu = TheMenu();
    menu.Open();
    LevelMapViewHost* host = menu.Map() != nullptr ? menu.Map()->GetHost() : nullptr;
    engine::ScrollRect* scroll = host != nullptr ? host->scroll.Get() : nullptr;
    if (scroll == nullptr || scroll->content.Get() == nullptr || host->list.Get() == nullptr) {
        state.SkipWithError("no level map");
        return;
    }
    double worstMs = 0.0;
    double worstLaterMs = 0.0;  // passes after the first, when every page cell already exists
    int pass = 0;
    double totalMs = 0.0;
    int frames = 0;
    int maxCells = 0;
    float climbed = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom page
        menu.Frame();
        const float from = scroll->content.Get()->AnchoredPosition().y;
        state.ResumeTiming();
        for (int drag = 0; drag < 12 && scroll->VerticalNormalizedPosition() < 0.999f; ++drag) {
            const auto step = [&](std::vector<engine::PointerEvent> events) {
                const auto start = Clock::now();
                if (!events.empty()) engine::Events().Process(events);
                menu.Frame();
                const double ms = MsSince(start);
                worstMs = std::max(worstMs, ms);
                if (pass > 0) worstLaterMs = std::max(worstLaterMs, ms);
                totalMs += ms;
                ++frames;
                maxCells = std::max(maxCells, host->list.Get()->CellObjectCount());
            };
            step({{0, engine::PointerPhase::Down, {270.0f, 800.0f}}});
            for (int i = 1; i <= 12; ++i)
                step({{0, engine::PointerPhase::Move, {270.0f, 800.0f - 45.0f * i}}});
            step({{0, engine::PointerPhase::Up, {270.0f, 260.0f}}});
            for (int i = 0; i < 40; ++i) step({});  // the flick runs on
        }
        climbed = std::abs(scroll->content.Get()->AnchoredPosition().y - from);
        ++pass;
    }
    state.counters["frame_ms_mean"] = frames > 0 ? totalMs / frames : 0.0;
    state.counters["frame_ms_worst"] = worstMs;
    state.counters["frame_ms_worst_later"] = worstLaterMs;
    state.counters["cells_max"] = maxCells;
    state.counters["climbed"] = climbed;
    state.counters["at_top"] = scroll->VerticalNormalizedPosition();
    state.SetLabel("goal <= 1 ms a frame, <= 4 cells");
    menu.Close();
}
BENCHMARK(BM_ScrollMapBottomToTop)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same scroll drawn in a 540x960 window (under Xvfb in CI), every frame rendered and swapped: frames a
// second. Skipped without a display.
void BM_ScrollMapWindowed(benchmark::State& state) {
    auto window = engine::Window::Create(
        {.title = "menu scroll bench", .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (window == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    engine::GlRenderBackend backend(*window);
    Menu& menu = TheMenu();
    menu.Open();
    LevelMapViewHost* host = menu.Map() != nullptr ? menu.Map()->GetHost() : nullptr;
    engine::ScrollRect* scroll = host != nullptr ? host->scroll.Get() : nullptr;
    if (!backend.IsReady() || scroll == nullptr) {
        state.SkipWithError("no renderer or no level map");
        return;
    }
    engine::UiRenderer renderer;
    int frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        scroll->SetVerticalNormalizedPosition(0.0f);
        const auto step = [&](std::vector<engine::PointerEvent> events) {
            if (!events.empty()) engine::Events().Process(events);
            menu.Frame();
            engine::FrameSubmission frame;
            frame.screen = backend.Screen();
            renderer.Build(engine::Ui(), frame.overlays);
            backend.Render(frame);
            window->SwapBuffers();
            ++frames;
        };
        for (int drag = 0; drag < 12 && scroll->VerticalNormalizedPosition() < 0.999f; ++drag) {
            step({{0, engine::PointerPhase::Down, {270.0f, 800.0f}}});
            for (int i = 1; i <= 12; ++i)
                step({{0, engine::PointerPhase::Move, {270.0f, 800.0f - 45.0f * i}}});
            step({{0, engine::PointerPhase::Up, {270.0f, 260.0f}}});
            for (int i = 0; i < 40; ++i) step({});
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["fps"] = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["frames"] = frames;
    state.SetLabel("goal >= 60 fps");
    menu.Close();
}
BENCHMARK(BM_ScrollMapWindowed)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
