// core/app/game_install.h: puts the game into a runtime: its components, the loading command, the bundle
// folder and its per-frame tick, the table source, the UI hooks, the scene sources, and the first scene.
//   auto game = game::InstallGame(runtime, settings);  // keep it for as long as the runtime runs
#pragma once

#include <memory>
#include <vector>

#include "core/app/game_settings.h"

namespace engine {
class Runtime;
}

namespace game {

// What the game hooked into the runtime; the hooks end when it is destroyed.
class GameInstallation {
public:
    std::vector<std::shared_ptr<void>> hooks;
    bool startSceneLoaded = false;
};

// Creates the game's facade with its commands before anything can send, registers everything (safe to call
// once per runtime), then loads settings.startScene. The scenes "Boot", "Loading", "Major" and "Transition"
// are read from their bundles in the bundle folder.
[[nodiscard]] std::unique_ptr<GameInstallation> InstallGame(engine::Runtime& runtime,
                                                            const GameSettings& settings);

// Registers the start-up road's components (VersionConfigLoader, LoadingScreen, GameBootstrap) and the other
// modules' components that its scenes carry. InstallGame calls it; tests that build scenes by hand may too.
void RegisterStartupComponents();

}  // namespace game
