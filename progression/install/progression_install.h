// progression/install/progression_install.h: starts the weapon shop and the skin table once the saved state
// has loaded, shows the weapon-unlock pop-up for the shop, and gives the wave planner the shop's best main
// gun.
//   for (auto& token : game::InstallProgressionServices()) tokens.push_back(std::move(token));  // start-up
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace game {

// Sets the bootstrap's start-services step and the planner's gun source; the tokens take both away.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallProgressionServices();

// The start-services step on its own: the weapon shop over the player's loadout, then the skin table, the
// talents' saved counters and the trial's state.
void StartProgressionServices();

// The game flow's calls into progression (the flow reaches them through its own hooks; battle/ does not
// include progression/):
// On the main screen (GameMain): every level-pass gun below the reached level is unlocked and presented.
void ProgressionOnMainScreen();
// At a battle start (GameStart): no showcase draws over the battle, the trial texture goes back to the
// pool, and the talents' free video is offered again.
void ProgressionOnBattleStart();
// When a battle's result is recorded: the talents' pity counter (newest level only) and the trial's battle
// count.
void ProgressionOnBattleResult(bool isWin);
// Gives GameStart to the trial pop-up (an accepted trial starts the battle); empty: nothing starts.
void SetTrialBattleStart(std::function<void()> startBattle);

}  // namespace game
