// progression/install/progression_install.h: starts the weapon shop and the skin table once the saved state
// has loaded, shows the weapon-unlock pop-up for the shop, and gives the wave planner the shop's best main
// gun.
//   for (auto& token : game::InstallProgressionServices()) tokens.push_back(std::move(token));  // start-up
#pragma once

#include <memory>
#include <vector>

namespace game {

// Sets the bootstrap's start-services step and the planner's gun source; the tokens take both away.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallProgressionServices();

// The start-services step on its own: the weapon shop over the player's loadout, then the skin table.
void StartProgressionServices();

}  // namespace game
