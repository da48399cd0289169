// battle/scene/cover_obstacle.h: a destructible cover object. It takes damage from enemy fire, flashes red,
// fades out over its last 20 % of HP, shows an optional HP label and spawns its crush effect when destroyed.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "battle/scene/crush_effect.h"
#include "battle/scene/obstacle_kind.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class CoverObstacle final : public engine::ComponentBase<CoverObstacle> {
public:
    static constexpr float kFadeShare = 0.2f;      // fades over the last 20 % of its HP
    static constexpr float kFlashSeconds = 0.05f;  // one leg of the red flash
    static constexpr float kLowHpShare = 0.4f;     // below this the label's bar flashes red
    static constexpr float kLabelSeconds = 1.0f;   // the label hides this long after the last hit

    [[nodiscard]] const char* TypeName() const override { return "CoverObstacle"; }
    CoverObstacle() = default;
    CoverObstacle(const CoverObstacle& other);

    // Lowers HP by damage (destroying the obstacle once at 0), fades, flashes and shows the label.
    void TakeDamage(float damage);
    // Full and current HP to value.
    void SetFullHp(float value);
    // Undestroyed at full HP, its objects shown again.
    void Restore();
    // Shows "<n>%" for a second; only when the HP text, bar and label object are all set.
    void ShowHpLabel();
    // The start step: material instance, colours, HP from the tables and the crush effect. Runs in Start.
    void OnStarted();

    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    [[nodiscard]] engine::Transform* HitPoint() const { return hitPoint.Get(); }
    [[nodiscard]] float CurrentHp() const { return currentHp_; }
    [[nodiscard]] float FullHp() const { return fullHp_; }
    [[nodiscard]] float LabelBaseHp() const { return labelBaseHp_; }
    [[nodiscard]] engine::Color CurrentColor() const { return currentColor_; }
    [[nodiscard]] engine::Color FlashColor() const { return flashColor_; }
    [[nodiscard]] engine::Material* GetMaterial() const { return material_.get(); }
    [[nodiscard]] bool HasCrushEffect() const { return crushEffect_ != nullptr; }

    // Set on the object (scene data).
    ObstacleKind kind = ObstacleKind::RoadSign;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Handle<engine::Transform> hitPoint;       // where enemies aim when they shoot this cover
    engine::Handle<engine::Transform> hpLabelAnchor;  // kept for the scenes; nothing reads it
    engine::Handle<engine::Text> hpText;
    engine::Handle<engine::UiImage> hpBar;
    engine::Handle<engine::GameObject> hpLabel;

    // Keys: "kind" (5, 6, 7), and child paths from the scene root: "meshRenderer", "hitPoint",
    // "hpLabelAnchor", "hpText", "hpBar", "hpLabel".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Start() override { OnStarted(); }
    void OnDestroy() override { labelTimer_.Cancel(); }

private:
    [[nodiscard]] bool HasLabel() const;
    void Flash();

    std::shared_ptr<engine::Material> material_;
    engine::Color currentColor_{1.0f};
    engine::Color flashColor_{1.0f, 0.0f, 0.0f, 1.0f};
    float fullHp_ = 50.0f;
    float currentHp_ = 50.0f;
    bool destroyed_ = false;
    float labelBaseHp_ = 50.0f;
    std::shared_ptr<ICrushEffect> crushEffect_;
    engine::Timer labelTimer_;
    engine::Tween flashTween_;
    engine::Tween barTween_;
};

}  // namespace game
