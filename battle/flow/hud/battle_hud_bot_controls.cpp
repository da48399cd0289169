/*
 * Tells a bot where on the screen it can press the battle HUD, and whether a given point lies on
 * the fire pad. Each query looks up the shown HUD view afresh, takes a widget from its host and
 * turns a point of the widget's rectangle into screen coordinates. Nothing is cached, so an answer
 * reflects the layout at the time of the call, and a hidden or absent widget gives an empty
 * result.
 */
#include "battle/flow/hud/battle_hud_install.h"
#include "core/ui/panel_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// A point of the object's rectangle, given as fractions of its size, on the screen; nullopt while hidden.
std::optional<glm::vec2> ScreenPointOf(const engine::GameObject* go, glm::vec2 fraction) {
    // ActiveInHierarchy also covers a hidden parent, so a button whose whole group is switched off
    // yields no point.
    if (go == nullptr || !go->ActiveInHierarchy()) return std::nullopt;
    const engine::RectTransform* rect = go->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const engine::UiRect r = rect->Rect();
    // A rectangle from (0, 0) to (200, 100) with the fraction (0.3, 0.6) gives the local point
    // (60, 60).
    const glm::vec2 local = r.min + (r.max - r.min) * fraction;
    const glm::vec4 p =
        engine::RectUtil::LocalToScreenMatrix(rect->GetTransform()) * glm::vec4(local, 0.0f, 1.0f);
    return glm::vec2(p.x, p.y);
}

template <class T>
const engine::GameObject* ObjectOf(const engine::Handle<T>& handle) {
    const T* c = handle.Get();
    return c != nullptr ? &c->GetGameObject() : nullptr;
}

// The first of two widgets that is showing.
template <class T>
std::optional<glm::vec2> FirstShown(const engine::Handle<T>& a, const engine::Handle<T>& b) {
    if (auto p = ScreenPointOf(ObjectOf(a), {0.5f, 0.5f})) return p;
    return ScreenPointOf(ObjectOf(b), {0.5f, 0.5f});
}

class BattleHudBotControls final : public IBotControls {
public:
    [[nodiscard]] std::optional<glm::vec2> FirePadPoint() const override {
        const BattleHudViewHost* host = Host();
        if (host == nullptr) return std::nullopt;
        // Left of the middle and above the lower controls: the pad is all there is.
        return ScreenPointOf(ObjectOf(host->firePad), {0.3f, 0.6f});
    }
    [[nodiscard]] bool IsOnFirePad(glm::vec2 at) const override {
        const BattleHudViewHost* host = Host();
        if (host == nullptr) return false;
        const engine::GameObject* pad = ObjectOf(host->firePad);
        const std::optional<glm::vec2> a = ScreenPointOf(pad, {0.0f, 0.0f});
        const std::optional<glm::vec2> b = ScreenPointOf(pad, {1.0f, 1.0f});
        if (!a || !b) return false;
        // The two mapped corners may come out in either order, for example when the screen's y
        // axis runs against the rectangle's, so they are sorted before the test. The edges count
        // as inside.
        const glm::vec2 lo = glm::min(*a, *b);
        const glm::vec2 hi = glm::max(*a, *b);
        return at.x >= lo.x && at.y >= lo.y && at.x <= hi.x && at.y <= hi.y;
    }
    [[nodiscard]] std::optional<glm::vec2> ButtonPoint(BotButton button) const override {
        const BattleHudViewHost* host = Host();
        if (host == nullptr) return std::nullopt;
        switch (button) {
            case BotButton::Cover:
                return FirstShown(host->leftCoverPad, host->rightCoverPad);
            case BotButton::Gun:
                return FirstShown(host->mainWeaponButton, host->secondWeaponButton);
            case BotButton::Reload:
                return ScreenPointOf(ObjectOf(host->reloadButton), {0.5f, 0.5f});
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] static const BattleHudViewHost* Host() {
        if (!PanelService::HasInstance()) return nullptr;
        const auto* view = PanelService::Instance().Find<BattleHudView>();
        // A view that exists but is not shown counts as no HUD, so the queries then return empty
        // or false.
        return view != nullptr && view->IsShown() ? view->GetHost() : nullptr;
    }
};

}  // namespace

std::unique_ptr<IBotControls> MakeBattleHudBotControls() {
    return std::make_unique<BattleHudBotControls>();
}

}  // namespace game
