// battle/player/service/player_install.h: connects the player service to the game: its saved-state rows,
// the loading command's player build, and the player's template components.
//   for (auto& token : game::InstallPlayer()) tokens.push_back(std::move(token));  // before the game starts
#pragma once

#include <memory>
#include <vector>

namespace game {

// Registers the player's components and installs the hooks; the tokens remove the hooks again.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallPlayer();

}  // namespace game
