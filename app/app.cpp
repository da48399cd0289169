#include "app/app.h"

#include <memory>

#include "core/assets/asset_bundle_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/haptics/vibrator.h"
#include "engine/platform/prefs.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "examples/check_scene/check_scene.h"

namespace app {

int RunApp(const AppOptions& options) {
    engine::Runtime::InstallSignalHandlers();
    if (!options.dataDir.empty()) {
        engine::SetPreferencesFolder(options.dataDir);
        game::AssetBundleManager::Instance().PathResolver().SetPersistentDataPath(options.dataDir);
    }
    if (!options.bundlesDir.empty()) game::AssetBundleManager::Instance().SetBundleDirectory(options.bundlesDir);

    bool headless = options.headless;
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        window = engine::Window::Create({.title = "Bulwark", .width = options.width, .height = options.height});
        if (!window) {
            engine::Log::Warn("app: no window could be opened; running headless");
            headless = true;
        }
    }

    engine::Runtime runtime({.headless = headless,
                             .fixedDeltaSeconds = options.fixedDt,
                             .seed = options.seed,
                             .width = options.width,
                             .height = options.height});
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();

    std::unique_ptr<engine::RenderBackend> backend =
        engine::MakeRenderBackend(window.get(), {options.width, options.height});
    const engine::ScreenInfo screen = backend->Screen();
    runtime.SetScreenSize(screen.width, screen.height);
    engine::Log::Info("app: {} run, {} back end, {}x{}", headless ? "headless" : "windowed", backend->Name(),
                      screen.width, screen.height);

    engine::World& world = runtime.GetWorld();
    const auto uiTokens = engine::InstallUi(runtime);

    std::unique_ptr<engine::SdlEventPump> pump;
    std::shared_ptr<void> pumpHook;
    if (window) {
        pump = std::make_unique<engine::SdlEventPump>(runtime);
        using Key = engine::SdlEventPump::Key;
        pump->SetTextHandlers([](std::string_view text) { engine::Events().SendText(text); },
                              [](Key key) {
                                  static constexpr engine::EditKey kKeys[] = {
                                      engine::EditKey::Backspace, engine::EditKey::Delete, engine::EditKey::Left,
                                      engine::EditKey::Right,     engine::EditKey::Home,   engine::EditKey::End,
                                      engine::EditKey::Submit};
                                  engine::Events().SendKey(kKeys[static_cast<int>(key)]);
                              });
        pumpHook = runtime.AddHook(engine::FramePhase::Dispatch, [&pump] {
            pump->SetTextInput(engine::Events().WantsTextInput());
            pump->Pump();
        });
    }
    engine::Audio().UseBackend(engine::OpenAudioBackend({.windowed = !headless}));
    engine::Vibration().UseBackend(engine::OpenVibratorBackend(!headless));
    const auto mediaHook = runtime.AddHook(engine::FramePhase::Tick, [&world] {
        engine::Audio().Tick(world.Time());
        engine::Vibration().Tick(world.Time().unscaledDeltaSeconds);
    });
    const auto renderHook = runtime.AddHook(engine::FramePhase::Render, [&world, &backend] {
        engine::RenderSystem::Render(world, *backend);
    });

    // The engine check scene stands in until the game's start-up scenes exist.
    world.Scenes().RegisterBuilder("EngineCheck", [](engine::Scene& scene) {
        engine_examples::BuildCheckScene(scene);
        return true;
    });
    if (!world.Scenes().LoadScene("EngineCheck")) return 1;

    const std::int64_t frames = runtime.Run(options.frames);
    engine::Log::Info("app: stopped after {} frames", frames);

    if (!options.screenshot.empty()) {
        if (!backend->SaveScreenshot(options.screenshot)) {
            engine::Log::Error("app: could not write the screenshot '{}'", options.screenshot);
            return 1;
        }
        engine::Log::Info("app: screenshot written to '{}'", options.screenshot);
    }
    return 0;
}

}  // namespace app
