// battle/player/bot/bot_panel_taps.h: the bot's hands on the battle's end panels, through pointer events
// like a player's. On the result panel it taps back (or decline) once the panel has been up for 1 s; on the
// revive panel it takes the free revive when one is offered, otherwise (or always when idle) it taps give
// up as soon as that button answers. The idle bot (tests of a lost battle) never fires: it holds the fire
// pad without dragging, so the player stands aiming in the open and is shot down.
//   for (auto& t : game::InstallBotPanelTaps(runtime, {.idle = false})) keep(t);
#pragma once

#include <memory>
#include <vector>

#include "battle/player/bot/bot_controls.h"

namespace engine {
class Runtime;
}

namespace game {

struct BotPanelTapOptions {
    bool idle = false;  // never fires and never revives: the idle bot always gives up
    float resultDelaySeconds = 1.0f;
    std::shared_ptr<IBotControls> controls{};  // the idle bot's fire pad (unset: no idle play)
};

[[nodiscard]] std::vector<std::shared_ptr<void>> InstallBotPanelTaps(engine::Runtime& runtime,
                                                                     BotPanelTapOptions options);

}  // namespace game
