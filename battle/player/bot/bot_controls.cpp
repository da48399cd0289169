#include "battle/player/bot/bot_controls.h"

#include <array>

#include "battle/player/input/battle_input_stand_in.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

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

// Whether a press at the point reaches the control (or a child of it, such as its label). Something drawn
// above it would take the bot's presses, and the bot would play blind; that is logged once per control.
void CheckReachable(const engine::GameObject& control, glm::vec2 at, bool& warned) {
    if (warned) return;
    const engine::UiRaycastHit hit = engine::Ui().Raycast(at);
    if (hit.gameObject == nullptr || hit.gameObject->GetTransform().IsChildOf(control.GetTransform())) return;
    warned = true;
    engine::Log::Warn("bot: '{}' covers the stand-in's '{}' at ({:.0f}, {:.0f}); the bot's presses go there",
                      hit.gameObject->Name(), control.Name(), at.x, at.y);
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
        const engine::GameObject* pad = BattleInputStandIn::FirePad();
        const std::optional<glm::vec2> at = ScreenPointOf(pad, {0.35f, 0.6f});
        if (at) CheckReachable(*pad, *at, padWarned_);
        return at;
    }
    [[nodiscard]] std::optional<glm::vec2> ButtonPoint(BotButton button) const override {
        const engine::GameObject* go = BattleInputStandIn::Button(ButtonName(button));
        const std::optional<glm::vec2> at = ScreenPointOf(go, {0.5f, 0.5f});
        if (at) CheckReachable(*go, *at, buttonWarned_[static_cast<std::size_t>(button)]);
        return at;
    }

private:
    mutable bool padWarned_ = false;
    mutable std::array<bool, 3> buttonWarned_{};
};

}  // namespace

std::unique_ptr<IBotControls> MakeStandInBotControls() {
    return std::make_unique<StandInBotControls>();
}

}  // namespace game
