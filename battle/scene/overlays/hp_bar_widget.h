// battle/scene/overlays/hp_bar_widget.h: a life bar over an enemy or the player. It hides itself 2 s after
// its last update; the player's bar blinks a warning layer below 40 % health.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/framework/pooled_scene_item.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class HpBarWidget final : public engine::ComponentBase<HpBarWidget, PooledSceneItem> {
public:
    [[nodiscard]] const char* TypeName() const override { return "HpBarWidget"; }

    static constexpr float kBlinkBelow = 0.4f;  // health fraction under which the player's bar blinks
    static constexpr float kBlinkSeconds = 0.3f;

    engine::Handle<engine::UiImage> Fill;          // "fill": fill amount = health fraction
    engine::Handle<engine::UiImage> WarningImage;  // "warning": the blinking layer (player bars)
    engine::Handle<engine::Text> PercentText;      // "percent": optional "{0}%" label (enemy bars)
    float HideDelay = 2.0f;

    // Fill and label; the bar of that anchor is recycled 2 s (scaled) after the last call.
    void SetEnemyHp(engine::Transform& anchor, int current, int maximum);
    // Fill and blink; recycled 2 s after the last call unless keep.
    void SetPlayerHp(engine::Transform& anchor, int current, int maximum, bool keep);
    // Cancels the hide timer and stops the blink.
    void Reset();

    [[nodiscard]] engine::RectTransform& Rect() const;
    [[nodiscard]] bool IsBlinking() const { return blink_.IsActive(); }
    [[nodiscard]] bool IsHideTimerRunning() const { return hideTimer_.IsValid() && !hideTimer_.IsDone(); }

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override { Reset(); }

private:
    static float Fraction(int current, int maximum);
    void RestartHideTimer(engine::Transform& anchor, bool playerBar, bool keep);

    engine::Timer hideTimer_;
    engine::Tween blink_;
};

}  // namespace game
