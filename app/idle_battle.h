// app/idle_battle.h: the idle bot of --autoplay=idle, a battle lost on purpose (for tests). Enemies patrol
// until the player's first shot, so a player who never fires is never attacked and the battle never ends.
// The idle bot therefore fires one opening burst at the nearest enemy (the play bot, shown targets only
// until that shot), then holds the fire pad without dragging: the player stands aiming in the open, fires
// no more, is shot down and gives up on the revive panel.
//   for (auto& t : app::InstallIdleBattle(runtime)) keep(t);
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

[[nodiscard]] std::vector<std::shared_ptr<void>> InstallIdleBattle(engine::Runtime& runtime);

}  // namespace app
