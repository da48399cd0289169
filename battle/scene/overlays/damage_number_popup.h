// battle/scene/overlays/damage_number_popup.h: a floating damage number. It starts on the hit's canvas
// point, arcs up and sideways, and hands itself back to the overlay service when it lands.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "core/framework/pooled_scene_item.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class DamageNumberPopup final : public engine::ComponentBase<DamageNumberPopup, PooledSceneItem> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DamageNumberPopup"; }

    static constexpr glm::vec4 kCritColor{1.0f, 0.24f, 0.19f, 1.0f};
    static constexpr glm::vec4 kHeadColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kFlySeconds = 0.4f;

    engine::Handle<engine::Text> ValueText;      // "text"
    engine::Handle<engine::UiImage> Badge;       // "badge"
    std::shared_ptr<engine::Sprite> HeadSprite;  // "headSprite"
    std::shared_ptr<engine::Sprite> CritSprite;  // "critSprite"
    engine::Handle<engine::Text> OutlineText;    // "outline": optional dark copy behind the value
    // "critMark", "headMark": optional shapes under the badge, for templates drawn without badge sprites;
    // each is shown where its sprite would be.
    engine::Handle<engine::GameObject> CritMark;
    engine::Handle<engine::GameObject> HeadMark;
    float BaseScale = 0.5f;
    float Spread = 250.0f;
    float DriftTime = 0.17f;
    float HeadScale = 2.1f;
    float NormalScale = 1.5f;
    float CritScale = 2.1f;
    float PeakScale = 1.5f;

    // Shows the value for a hit at a world point and starts the flight. Distance and tilt come from the
    // battle's cosmetic random stream. Without the battle camera the number flies from where it is.
    void Show(int value, const glm::vec3& worldPosition, bool headHit, bool critical);
    // The arc from the start point; recycles the number when the fall ends. Critical hits rise and fall
    // 0.4 s each, others 0.2 s.
    void Fly(glm::vec2 start, float distance, bool critical);
    // A straight drift by distance along up turned by angleDegrees, then a fade; recycles at the end.
    void Drift(float angleDegrees, float distance, glm::vec2 position);
    // Kills its tweens (the service parks it).
    void StopTweens();

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override { StopTweens(); }

private:
    [[nodiscard]] engine::RectTransform& Rect() const;
    void SetColor(const glm::vec4& color);
};

}  // namespace game
