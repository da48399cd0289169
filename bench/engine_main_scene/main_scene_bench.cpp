// The idle main scene: the real game installed headless over the built bundles and run to the end of its
// first load ("Major" loaded, the loading screen closed), then one headless frame at a time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/app/game_install.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"

namespace {

// The game's singletons and tables load once per process, so the road runs once and every run of the
// benchmark steps the same runtime.
struct MainScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "bulwark_main_scene_bench";
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<game::GameInstallation> installed;
    bool cleared = false;

    MainScene() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        engine::SetPreferencesFolder(data);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
        game::GameSettings settings;
        settings.bundlesDir = BULWARK_BUNDLE_DIR;
        installed = game::InstallGame(*runtime, settings);
        bool cameraSent = false;
        for (int frames = 0; frames < 20000 && !cleared; ++frames) {
            game::AssetBundleManager::Instance().WaitForPendingReads();
            runtime->Step();
            if (!cameraSent && runtime->GetWorld().Scenes().FindScene("Major") != nullptr) {
                cameraSent = true;  // what the level map's first opening sends
                game::Facade::Instance().SendNotification(game::AppNotification::LoadCamera);
            }
            const game::LoadingScreen* screen = game::GlobalState::LoadingScreen.Get();
            cleared = cameraSent && screen != nullptr && screen->IsFirstLoadClosed();
        }
        for (int i = 0; i < 600; ++i) runtime->Step();  // fades and timers of the first load settle
    }
};

void BM_IdleMainSceneFrame(benchmark::State& state) {
    static MainScene scene;
    if (!scene.cleared) state.SkipWithError("the main scene never finished loading");
    for (auto _ : state) scene.runtime->Step();
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleMainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
