// ads/sim/ad_sim_install.h: installs the local stand-in as the game's ad SDK: made with the "ad_sim"
// settings, stepped on the unscaled game clock when headless (free on wall-clock time when windowed),
// pausing the app and stopping scaled time while its full-screen ad is up, drawn above every panel.
//   auto tokens = game::InstallAdSim(runtime, settings.adSim);  // before InstallGame; keep while running
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Runtime;
}

namespace game {

class LocalAdSdk;

// The frame hooks and the SDK's owner; dropping them stops its threads and removes it.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallAdSim(engine::Runtime& runtime,
                                                              const nlohmann::json& settings);
// The installed stand-in, or nullptr.
[[nodiscard]] LocalAdSdk* InstalledAdSim();

}  // namespace game
