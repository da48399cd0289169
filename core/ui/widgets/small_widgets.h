// core/ui/widgets/small_widgets.h: the small template components: an invisible touch target, an arrow that
// points in a direction, a spin on the game clock, an endless pulse, and a mask over sprite renderers.
#pragma once

#include <array>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"

namespace game {

// Catches touches over its rectangle and draws nothing (its mesh is always empty).
class InvisibleRaycastGraphic final : public engine::ComponentBase<InvisibleRaycastGraphic, engine::Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "InvisibleRaycastGraphic"; }

protected:
    void BuildMesh(engine::UiMesh& mesh, const engine::MeshContext&) const override { mesh.Clear(); }
};

// Points its marker's up vector along (x, y); pooled by the off-screen enemy indicators.
class OffscreenIndicatorArrow final
    : public engine::ComponentBase<OffscreenIndicatorArrow, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OffscreenIndicatorArrow"; }
    engine::Handle<engine::Transform> Marker;  // "marker": child path
    void SetDirection(float x, float y);
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Marker); }
};

// Its local rotation follows the game clock (an absolute angle, so every spinner of one speed agrees).
class SpinRotator final : public engine::ComponentBase<SpinRotator, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SpinRotator"; }
    float Speed = 1.1f;  // radians per second
    bool AxisX = false;
    bool AxisY = false;
    bool AxisZ = true;
    void Update(const engine::FrameTime& time) override;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

// Pulses its uniform scale down to 0.5 and back, 0.2 s each way, for ever.
class PulseScaleAnimator final : public engine::ComponentBase<PulseScaleAnimator, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PulseScaleAnimator"; }
    static constexpr float kScale = 0.5f;
    static constexpr float kSeconds = 0.2f;
    void Start() override;
};

// A UI mask that also clips the sprite renderers below it: it works out its rectangle in the main canvas
// and in world space, which the sprites' clipping material reads. It brings its own Mask when the object
// has none, so the UI children are clipped as under a plain mask.
class SpriteClipMask final : public engine::ComponentBase<SpriteClipMask, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SpriteClipMask"; }
    void Start() override;
    // Recomputed each late update, so a moving mask keeps clipping right.
    void LateUpdate(const engine::FrameTime& time) override;
    [[nodiscard]] const std::array<glm::vec3, 4>& WorldCorners() const { return corners_; }
    // Its position in the main canvas's local space ((0, 0) without one).
    [[nodiscard]] glm::vec2 CanvasPosition() const { return canvasPosition_; }
    // World-space x/y bounds (min x, min y, max x, max y) for a clipping material.
    [[nodiscard]] glm::vec4 ClipRect() const;

private:
    void Measure();
    std::array<glm::vec3, 4> corners_{};
    glm::vec2 canvasPosition_{0.0f};
};

}  // namespace game
