/*
 * Writes health into a bar's fill and label and restarts a timer that asks the overlay service to
 * take the bar back. Enemy and player bars share the fraction and the timer; only the player path
 * drives the blink. The timer and blink handles outlive each call, so Reset must run before a bar
 * serves another unit, or the old timer could still fire for the previous anchor.
 */
#include "battle/scene/overlays/hp_bar_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/detail/overlay_props.h"
#include "engine/time/time.h"

namespace game {

engine::RectTransform& HpBarWidget::Rect() const {
    return engine::RectTransform::Require(GetGameObject());
}

float HpBarWidget::Fraction(int current, int maximum) {
    // A zero maximum (a bad table row) reads as an empty bar rather than a division by zero.
    return maximum != 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
}

// Each update cancels the previous timer, so the delay counts from the latest one. The anchor is
// held by handle, and the callback does nothing if it is gone by then.
void HpBarWidget::RestartHideTimer(engine::Transform& anchor, bool playerBar, bool keep) {
    hideTimer_.Cancel();
    const engine::Handle<engine::Transform> target(&anchor);
    hideTimer_ = engine::Timers().Once(HideDelay,
                                       [target, playerBar, keep] {
                                           engine::Transform* a = target.Get();
                                           if (a == nullptr) return;
                                           if (playerBar) {
                                               // With keep set the timer still runs out, but the
                                               // bar stays up.
                                               if (!keep)
                                                   BattleOverlayService::Instance().RecyclePlayerBar(*a);
                                           } else {
                                               BattleOverlayService::Instance().RecycleEnemyBar(*a);
                                           }
                                       },
                                       {.owner = engine::Handle<engine::Object>(this)});
}

void HpBarWidget::SetEnemyHp(engine::Transform& anchor, int current, int maximum) {
    const float fraction = Fraction(current, maximum);
    if (engine::UiImage* fill = Fill.Get()) fill->SetFillAmount(fraction);
    if (engine::Text* text = PercentText.Get()) {
        // The ceiling of current / maximum x 100 in integers: 60 of 100 reads 60 %, not the 61 % that
        // rounding 0.6f up would give.
        int percent = 0;
        if (maximum > 0 && current > 0) {
            // Widened to 64 bits because current * 100 overflows a 32-bit int above about 21
            // million.
            const std::int64_t scaled = static_cast<std::int64_t>(current) * 100;
            // Rounding up keeps a living unit from reading 0 %: 1 of 300 gives (100 + 299) / 300 =
            // 1.
            percent = static_cast<int>((scaled + maximum - 1) / maximum);
        }
        text->SetText(std::to_string(percent) + "%");
    }
    RestartHideTimer(anchor, false, false);
}

void HpBarWidget::SetPlayerHp(engine::Transform& anchor, int current, int maximum, bool keep) {
    const float fraction = Fraction(current, maximum);
    if (engine::UiImage* fill = Fill.Get()) fill->SetFillAmount(fraction);
    // Restarted before the branches below, because two of them return early.
    RestartHideTimer(anchor, true, keep);
    engine::UiImage* warning = WarningImage.Get();
    // The limit itself does not blink: 40 of 100 clears the warning, 39 of 100 starts it.
    if (fraction >= kBlinkBelow) {
        blink_.Kill();
        blink_ = {};
        if (warning != nullptr) {
            engine::Tweens().KillTarget(*warning);
            warning->SetAlpha(0.0f);
        }
        return;
    }
    // A running blink is left alone; restarting it on each hit would jump the layer back to
    // transparent.
    if (blink_.IsActive() || warning == nullptr) return;
    engine::Tweens().KillTarget(*warning);
    warning->SetAlpha(0.0f);
    const engine::Handle<engine::UiImage> image(warning);
    blink_ = engine::Tweens()
                 .To(
                     0.0f, 1.0f, kBlinkSeconds,
                     [image](float a) {
                         if (engine::UiImage* w = image.Get()) w->SetAlpha(a);
                     },
                     image)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopKind::Yoyo);
}

// The warning layer's alpha is not restored here. The next SetPlayerHp sets it to 0 on either
// branch, since the blink handle is now empty.
void HpBarWidget::Reset() {
    hideTimer_.Cancel();
    hideTimer_ = {};
    blink_.Kill();
    blink_ = {};
}

void HpBarWidget::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    using namespace overlay_detail;
    ReadRef(props, "fill", Fill, ctx);
    ReadRef(props, "warning", WarningImage, ctx);
    ReadRef(props, "percent", PercentText, ctx);
    // A missing or non-numeric value keeps the default delay, without a warning.
    if (auto it = props.find("hideDelay"); it != props.end() && it->is_number()) HideDelay = it->get<float>();
    RequireRef(props, Fill, "fill", ctx);
}

void HpBarWidget::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Fill);
    map.Remap(WarningImage);
    map.Remap(PercentText);
}

}  // namespace game
