// meta/install/meta_install.h: hooks the menu services into core: their saved state in the game data's load
// and save orders, the daily reset, the mission counter and the loading chain's two steps. The composition
// root calls it once, right after InstallGame, and keeps the tokens for as long as the runtime runs.
//   for (auto& token : game::InstallMetaServices()) installation->hooks.push_back(std::move(token));
#pragma once

#include <memory>
#include <vector>

namespace game {

// Dropping a token removes its hook again.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallMetaServices();

}  // namespace game
