// A headless run of the game: start-up to the main scene with its first load cleared, then 20,000 frames of
// the main scene. Prints the simulated time over the wall time of those frames (how many times faster than
// real time a headless battle test runs). One run per process, as every launch is, so a single iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/app/game_install.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"

namespace {

constexpr int kFrames = 20000;

void BM_MainSceneHeadlessFrames(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bulwark_headless_run_bench";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    engine::SetPreferencesFolder(data);

    for (auto _ : state) {
        engine::Runtime runtime({.headless = true});
        game::GameSettings settings;
        settings.bundlesDir = BULWARK_BUNDLE_DIR;
        auto installed = game::InstallGame(runtime, settings);
        bool cameraSent = false;
        bool cleared = false;
        int startFrames = 0;
        double longestStartFrame = 0.0;  // includes the waits for the reader threads
        for (; startFrames < 20000 && !cleared; ++startFrames) {
            const auto frameStart = std::chrono::steady_clock::now();
            runtime.Step();
            longestStartFrame = std::max(
                longestStartFrame,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
            if (!cameraSent && runtime.GetWorld().Scenes().FindScene("Major") != nullptr) {
                cameraSent = true;  // what the level map's first opening sends
                game::Facade::Instance().SendNotification(game::AppNotification::LoadCamera);
            }
            game::LoadingScreen* screen = game::GlobalState::LoadingScreen.Get();
            cleared = cameraSent && screen != nullptr && screen->IsFirstLoadClosed();
        }
        if (!cleared) {
            state.SkipWithError("start-up never cleared the loading screen");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) runtime.Step();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double simulated = kFrames * runtime.Options().fixedDeltaSeconds;
        const double ratio = wall > 0.0 ? simulated / wall : 0.0;
        state.counters["frames"] = kFrames;
        state.counters["wall_ms"] = wall * 1000.0;
        state.counters["us_per_frame"] = wall * 1e6 / kFrames;
        state.counters["simulated_over_wall"] = ratio;
        state.counters["longest_start_frame_ms"] = longestStartFrame * 1000.0;
        std::printf(
            "main scene, %d headless frames after %d start-up frames: %.1f ms wall, %.2f us a frame, "
            "%.0f s simulated, %.0fx real time; longest start-up frame %.2f ms\n",
            kFrames, startFrames, wall * 1000.0, wall * 1e6 / kFrames, simulated, ratio,
            longestStartFrame * 1000.0);
    }
}
BENCHMARK(BM_MainSceneHeadlessFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
