// battle/enemies/boss/boss_markers.h: the two screen markers of the boss fight, pooled by the battle overlay
// service: the ring that follows a rocket and shrinks to half size over its flight, and the ring that
// flashes over a living boss part's weak point for 2.2 s (0.2 s fade in, 2 s shown, 0.2 s fade out).
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/scene/overlays/battle_overlay_service.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MissileWarningMarker final : public engine::ComponentBase<MissileWarningMarker, engine::Behaviour>,
                                   public IMissileWarningMarker {
public:
    static constexpr float kEndScale = 0.5f;
    [[nodiscard]] const char* TypeName() const override { return "MissileWarningMarker"; }
    void ReadProperties(const nlohmann::json& /*props*/, const engine::ReadContext& /*ctx*/) {}

    void BeginShrink(float seconds) override;
    void Stop() override;
};

class BossWeakPointMarker final : public engine::ComponentBase<BossWeakPointMarker, engine::Behaviour>,
                                  public IBossWeakPointMarker {
public:
    static constexpr float kFadeSeconds = 0.2f;
    [[nodiscard]] const char* TypeName() const override { return "BossWeakPointMarker"; }

    // Keys: "image" (child path of the ring's image), "showSeconds".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;

    void Show(engine::Transform& anchor) override;
    void Recycle() override;

    [[nodiscard]] float Alpha() const;

    // --- fields, in declaration order ---
    engine::Handle<engine::RectTransform> Rect;
    engine::Handle<engine::UiImage> Image;
    engine::Timer HideTimer;
    float ShowSeconds = 2.0f;

private:
    void FadeTo(float alpha, float seconds, std::function<void()> done);
    void SetAlpha(float alpha);

    std::vector<engine::Handle<engine::UiImage>> images_;  // the main image and the rest of the ring
};

}  // namespace game
