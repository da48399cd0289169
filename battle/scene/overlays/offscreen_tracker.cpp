/*
 * Turns the enemy's horizontal viewport position into at most one arrow request per exit from
 * view. Start sets Flag from the opening position, Update measures x and hands it to Track, and
 * Track calls the indicator service only when the enemy crosses the widened edge.
 */
#include "battle/scene/overlays/offscreen_tracker.h"

#include <nlohmann/json.hpp>

#include "battle/scene/overlays/detail/overlay_props.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "battle/scene/overlays/overlay_space.h"

namespace game {

engine::GameObject& OffscreenTracker::UnitObject() const {
    engine::GameObject* unit = Unit.Get();
    return unit != nullptr ? *unit : GetGameObject();
}

bool OffscreenTracker::ViewportX(float& x) const {
    engine::Camera* camera = BattleCamera();
    if (camera == nullptr) return false;
    x = camera->WorldToViewportPoint(GetTransform().Position()).x;
    return true;
}

void OffscreenTracker::Start() {
    float x = 0.0f;
    if (ViewportX(x)) Flag = x < 0.0f || x > 1.0f;
}

void OffscreenTracker::Update(const engine::FrameTime& /*time*/) {
    float x = 0.0f;
    if (ViewportX(x)) Track(x);
}

void OffscreenTracker::Track(float x) {
    engine::GameObject& unit = UnitObject();
    if (x > 1.0f + kBand || x < -kBand) {
        if (!Flag) return;
        // Cleared before the death check, so an enemy that is dead on leaving gets no arrow and is
        // not asked about again until it has come back into view.
        Flag = false;
        if (!OverlayHooks::IsUnitDead(unit))
            OffscreenIndicatorService::Instance().Show(OverlayHooks::UnitIdOf(unit));
    } else if (!Flag) {
        Flag = true;
        OffscreenIndicatorService::Instance().Recycle(OverlayHooks::UnitIdOf(unit));
    }
}

void OffscreenTracker::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    overlay_detail::ReadRef(props, "unit", Unit, ctx);
}

}  // namespace game
