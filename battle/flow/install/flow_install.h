// battle/flow/install/flow_install.h: plugs the battle flow's services into the start-up, the saved-data
// order, the wave planner, the ad facade and the template registry. The composition root calls it once.
//   for (auto& token : game::InstallBattleFlowServices()) keep.push_back(std::move(token));
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class WeaponLoadoutData;

// The tokens undo the installation when dropped.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallBattleFlowServices();

// Makes the loadout spend no ammunition while the battle skill's unlimited ammunition is on. The loadout's
// hooks are replaced as a whole, so its sound hook is passed along (unset: the audio service).
void ConnectBattleSkillsToLoadout(WeaponLoadoutData& loadout,
                                  std::function<void(std::string_view)> playSound = {});

}  // namespace game
