#include "battle/player/bot/bot_controls.h"

#include "battle/player/input/battle_input_stand_in.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// A point of the object's rectangle, given as fractions of its size, on the screen.
std::optional<glm::vec2> ScreenPointOf(const engine::GameObject* go, glm::vec2 fraction) {
    if (go == nullptr || !go->ActiveInHierarchy()) return std::nullopt;
    const engine::RectTransform* rect = go->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const engine::UiRect r = rect->Rect();
    const glm::vec2 local = r.min + (r.max - r.min) * fraction;
    const glm::vec4 p =
        engine::RectUtil::LocalToScreenMatrix(rect->GetTransform()) * glm::vec4(local, 0.0f, 1.0f);
    return glm::vec2(p.x, p.y);
}

const char* ButtonName(BotButton button) {
    switch (button) {
        case BotButton::Cover:
            return "Cover";
        case BotButton::Gun:
            return "Gun";
        case BotButton::Reload:
            return "Reload";
    }
    return "Cover";
}

class StandInBotControls final : public IBotControls {
public:
    [[nodiscard]] std::optional<glm::vec2> FirePadPoint() const override {
        // Left of the middle, above the buttons' column on the right: nothing but the pad is there.
        return ScreenPointOf(BattleInputStandIn::FirePad(), {0.35f, 0.6f});
    }
    [[nodiscard]] std::optional<glm::vec2> ButtonPoint(BotButton button) const override {
        return ScreenPointOf(BattleInputStandIn::Button(ButtonName(button)), {0.5f, 0.5f});
    }
};

}  // namespace

std::unique_ptr<IBotControls> MakeStandInBotControls() {
    return std::make_unique<StandInBotControls>();
}

}  // namespace game
