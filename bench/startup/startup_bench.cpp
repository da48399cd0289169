// The whole start-up road, headless: first scene, "Loading", the tables, "Major", the bootstrap and the first
// load chain up to ClearLoading. One run per process, as every launch is (the tables load once), so the
// benchmark runs a single iteration and prints both figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/app_facade.h"
#include "core/app/game_install.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"

namespace {

// Reads each entry of the bundle folder whole into memory, one after another, as a raw-disk
// yardstick for the road. The total size comes back through bytes, which is zeroed here first. It
// runs after the road, so the system may already hold the files in its cache.
double SecondsToReadAllBundles(std::size_t& bytes) {
    const auto start = std::chrono::steady_clock::now();
    bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BULWARK_BUNDLE_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += data.size();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The framework's own time for the iteration also takes in the yardstick read and the printing, so
// the counters, measured with a separate clock, are the figures to compare.
void BM_StartToClearLoading(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bulwark_startup_bench";
    std::error_code ec;
    // Leftovers of an earlier run go first, so the road starts without saved preferences. The
    // error_code overloads report failure through ec instead of throwing.
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    // Set before the runtime and the game exist, so that what they save lands in the temporary
    // folder.
    engine::SetPreferencesFolder(data);

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime runtime({.headless = true});
        game::GameSettings settings;
        settings.bundlesDir = BULWARK_BUNDLE_DIR;
        auto installed = game::InstallGame(runtime, settings);
        bool cleared = false;
        bool cameraSent = false;
        int frames = 0;
        double majorSeconds = 0.0;
        // The cap of 20000 frames ends a road that stalls; cleared then stays false and the run is
        // reported as failed below.
        for (; frames < 20000 && !cleared; ++frames) {
            // Waiting for the reads before each step keeps frames from being spent on polling the
            // disk, while the waiting time still counts in the road's figure.
            game::AssetBundleManager::Instance().WaitForPendingReads();
            runtime.Step();
            // The flag makes this a single send: the scene is still found on later frames, and a
            // repeat would also overwrite majorSeconds.
            if (!cameraSent && runtime.GetWorld().Scenes().FindScene("Major") != nullptr) {
                cameraSent = true;  // what the level map's first opening sends
                majorSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                game::Facade::Instance().SendNotification(game::AppNotification::LoadCamera);
            }
            game::LoadingScreen* screen = game::GlobalState::LoadingScreen.Get();
            // A closed first load counts only once the camera notification is out, and the screen
            // pointer may be null, so it is tested before use.
            cleared = cameraSent && screen != nullptr && screen->IsFirstLoadClosed();
        }
        // Taken before the bundles are read again, so that pass is not part of the road.
        const double roadSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::size_t bytes = 0;
        const double readSeconds = SecondsToReadAllBundles(bytes);
        state.counters["start_to_clear_ms"] = roadSeconds * 1000.0;
        state.counters["read_all_bundles_ms"] = readSeconds * 1000.0;
        // A road of 300 ms against a read of 100 ms gives 3.0; a read time of zero gives 0 instead
        // of a division by zero.
        state.counters["ratio"] = readSeconds > 0.0 ? roadSeconds / readSeconds : 0.0;
        state.counters["frames"] = frames;
        state.counters["start_to_major_ms"] = majorSeconds * 1000.0;
        std::printf(
            "start to ClearLoading: %.2f ms (%d frames, %s), reading all %zu bundle bytes: %.2f ms, ratio "
            "%.2f\n",
            roadSeconds * 1000.0, frames, cleared ? "cleared" : "NOT cleared", bytes, readSeconds * 1000.0,
            readSeconds > 0.0 ? roadSeconds / readSeconds : 0.0);
        // Comes after the printed line, so the time and frame count of a failed road can still be
        // seen.
        if (!cleared) state.SkipWithError("the road never reached ClearLoading");
    }
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartToClearLoading)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
