// meta/menu/menu_autoplay.h: the bot's hands on the main menu, for --autoplay without --level. Each arrival
// on the menu (the first one after loading and each return from a battle) logs one line
//   "menu: level L, stamina S/40, gold G, diamonds D, missions done M"
// and then, while battles are left, taps the level map's start button through a pointer event, as a player
// does; the battle itself is the battle bot's. After the last battle's return it calls `finished` with 0 when
// every battle was won, 3 otherwise.
//   for (auto& t : game::InstallMenuAutoplay(runtime, {.battles = 2, .finished = quit})) keep(t);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

struct MenuAutoplayOptions {
    int battles = 1;                    // battles to play from the menu
    float tapDelaySeconds = 1.0f;       // on the menu this long before the start tap (and between retries)
    std::function<void(int)> finished;  // unset: the run goes on after the last battle
};

// The arrival line of the current menu state.
[[nodiscard]] std::string MenuArrivalLine();

// After the facade and the menu panels exist. The tokens undo it.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallMenuAutoplay(engine::Runtime& runtime,
                                                                     MenuAutoplayOptions options);

}  // namespace game
