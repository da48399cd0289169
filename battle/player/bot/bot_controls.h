// battle/player/bot/bot_controls.h: where the bot presses. The bot plays through the screen, as a person
// does, so it only needs the screen points of the fire pad and the three battle buttons; whichever HUD is
// showing (the stand-in today, the battle HUD later) answers through this interface.
//   auto controls = game::MakeStandInBotControls();
//   if (auto at = controls->ButtonPoint(game::BotButton::Cover)) input.InjectTap(*at);
#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

namespace game {

enum class BotButton { Cover, Gun, Reload };

class IBotControls {
public:
    virtual ~IBotControls() = default;
    // A screen point (pixels, origin bottom-left) on the fire pad that no button covers; nullopt while the
    // pad is not shown.
    [[nodiscard]] virtual std::optional<glm::vec2> FirePadPoint() const = 0;
    // Whether a screen point lies on the fire pad. A thumb runs out of pad (or of screen) and lifts to press
    // again; the bot does the same rather than dragging on far past the pad's edge.
    [[nodiscard]] virtual bool IsOnFirePad(glm::vec2 /*at*/) const { return true; }
    // The centre of a button on the screen; nullopt while it is not shown.
    [[nodiscard]] virtual std::optional<glm::vec2> ButtonPoint(BotButton button) const = 0;
};

// The controls of the battle input stand-in (its fire pad and its Cover, Gun and Reload buttons).
[[nodiscard]] std::unique_ptr<IBotControls> MakeStandInBotControls();

}  // namespace game
