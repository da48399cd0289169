// app/game_flow_wiring.h: the game flow's live steps, with the steps of the menus, missions, shops and
// pop-ups that the battle code cannot reach; and the --level road through the flow's GameStart.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

struct GameFlowWiringOptions {
    bool keepPreviewCamera = false;  // --preview-camera: the battle start leaves the battle camera off
};

// Binds the flow command (before the game is installed) and installs its live steps.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallGameFlow(GameFlowWiringOptions options = {});

// With level > 0: once the first load has closed, runs the level map's start for that level through
// GameStart.
[[nodiscard]] std::shared_ptr<void> StartLevelAfterFirstLoad(engine::Runtime& runtime, int level);

}  // namespace app
