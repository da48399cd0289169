// meta/menu/menu_autoplay.h: the bot's hands on the main menu, for --autoplay without --level. Each arrival
// on the menu (the first one after loading and each return from a battle) logs one line
//   "menu: level L, stamina S/40, gold G, diamonds D, missions done M"
// and then, while battles are left, plays the menu as a new player does, through pointer events only:
//   1. a tutorial lesson up: tap its highlighted widget (the overlay's button over it) and follow the
//      lesson's steps to their end (talent tab, upgrade, battle tab, level start, weapon tab);
//   2. a pop-up up (sign-in, reward box, gold pool, piggy bank, rate prompt, unlock, trial offer, ...):
//      close or decline it, as a player who never watches videos and never spends diamonds;
//   3. another tab on: tap the battle tab, so the level map shows;
//   4. tap the level map's start button.
// One debug line ("menu bot: ...") per step. The battle itself is the battle bot's. After the last battle's
// return it calls `finished` with 0 when every battle was won, 3 otherwise, and 1 when the menu road is
// stuck (a lesson or pop-up that keeps coming back) or stamina is too low to start.
//   for (auto& t : game::InstallMenuAutoplay(runtime, {.battles = 2, .finished = quit})) keep(t);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Runtime;
}

namespace game {

// Where a tap follows the lesson the tutorial overlay shows now (screen pixels, origin bottom-left);
// nullopt while no lesson button waits for a tap.
using LessonTapPoint = std::function<std::optional<glm::vec2>()>;

struct MenuAutoplayOptions {
    int battles = 1;                    // battles to play from the menu
    float tapDelaySeconds = 1.0f;       // between two taps on the menu (and after each arrival)
    LessonTapPoint lessonTapPoint;      // unset: lessons are not followed
    std::function<void(int)> finished;  // unset: the run goes on after the last battle
};

// The arrival line of the current menu state.
[[nodiscard]] std::string MenuArrivalLine();

// After the facade and the menu panels exist. The tokens undo it.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallMenuAutoplay(engine::Runtime& runtime,
                                                                     MenuAutoplayOptions options);

}  // namespace game
