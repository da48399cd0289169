// startup_screenshot OUT.png FRAMES: runs the start-up road in a window for FRAMES frames (the loading screen
// shows its first view) and saves what a player sees. Used by the windowed screenshot check.
#include <cstdlib>
#include <memory>

#include "core/app/game_install.h"
#include "core/assets/asset_bundle_manager.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const testing_support::TempDir data;
    engine::SetPreferencesFolder(data.Path());
    std::unique_ptr<engine::Window> window =
        engine::Window::Create({.title = "startup", .width = 540, .height = 960});
    if (!window) return 3;
    engine::Runtime runtime({.headless = false, .width = 540, .height = 960});
    std::unique_ptr<engine::RenderBackend> backend = engine::MakeRenderBackend(window.get(), {540, 960});
    runtime.SetScreenSize(backend->Screen().width, backend->Screen().height);
    engine::World& world = runtime.GetWorld();
    const auto render =
        runtime.AddHook(engine::FramePhase::Render, [&] { engine::RenderSystem::Render(world, *backend); });
    game::GameSettings settings;
    settings.bundlesDir = BULWARK_BUNDLE_DIR;
    auto installed = game::InstallGame(runtime, settings);
    const int frames = std::atoi(argv[2]);
    for (int i = 0; i < frames; ++i) {
        game::AssetBundleManager::Instance().WaitForPendingReads();
        runtime.Step();
    }
    return backend->SaveScreenshot(argv[1]) ? 0 : 1;
}
