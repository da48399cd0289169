// app/game_flow_wiring.h: the game flow's live steps, with the steps of the menus, missions, shops and
// pop-ups that the battle code cannot reach; and the --level road through the flow's GameStart.
#pragma once

#include <functional>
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

// Headless: "now" is the launch's wall-clock time plus the game's unscaled time since, so the ad pacing and
// the daily rules see the same moments on any machine. The token gives the system clock back.
[[nodiscard]] std::shared_ptr<void> InstallHeadlessWallClock(engine::Runtime& runtime);

// A quit that waits for the screen to be free of ads: a video or interstitial that is up (or decided and
// about to show) closes first, so the run's log ends with its close. Waits at most 60 s of unscaled time.
// The hook lives in tokens.
[[nodiscard]] std::function<void(int exitCode)> QuitOnceAdsClosed(engine::Runtime& runtime,
                                                                  std::vector<std::shared_ptr<void>>& tokens);

}  // namespace app
