/*
 * Drives small UI behaviours from JSON properties and frame callbacks. The arrow turns only when
 * SetDirection is called, the spinner sets its angle in each Update, and the pulse hands its work
 * to the tween manager in Start. The clip mask measures itself in Start and in each LateUpdate,
 * and ClipRect works out its bounds from the stored corners on request. A property that is missing
 * or of the wrong type leaves its field as it was.
 */
#include "core/ui/widgets/small_widgets.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

void ReadBoolKey(const nlohmann::json& props, const char* key, bool& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not true or false; keeping the default");
    }
}

}  // namespace

void OffscreenIndicatorArrow::SetDirection(float x, float y) {
    engine::Transform* marker = Marker.Get();
    if (marker == nullptr) return;
    const glm::vec3 up(x, y, 0.0f);
    if (glm::length(up) <= 0.0f) return;  // no direction: keep the last one
    // The turn about Z that carries +Y onto (x, y): +Y turned by a becomes (-sin a, cos a).
    const float angle = std::atan2(-x, y);
    // For (1, 0) the angle is atan2(-1, 0), -90 degrees, which carries +Y onto +X.
    marker->SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

void OffscreenIndicatorArrow::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    const auto it = props.find("marker");
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn("'marker' is not a child path");
        return;
    }
    if (engine::GameObject* go = ctx.ResolveObject(it->get<std::string>())) Marker = &go->GetTransform();
}

void SpinRotator::Update(const engine::FrameTime& time) {
    // Set from the total time rather than added up per frame, so uneven frames cause no drift: 10
    // s at 1.1 gives 11 radians, about 630 degrees.
    const float angle = static_cast<float>(time.timeSeconds) * Speed;  // radians
    const glm::vec3 euler(AxisX ? angle : 0.0f, AxisY ? angle : 0.0f, AxisZ ? angle : 0.0f);
    GetTransform().SetLocalEulerAngles(glm::degrees(euler));
}

void SpinRotator::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (auto it = props.find("speed"); it != props.end()) {
        if (it->is_number()) {
            Speed = it->get<float>();
        } else {
            ctx.Warn("'speed' is not a number; keeping 1.1");
        }
    }
    ReadBoolKey(props, "x", AxisX, ctx);
    ReadBoolKey(props, "y", AxisY, ctx);
    ReadBoolKey(props, "z", AxisZ, ctx);
}

void PulseScaleAnimator::Start() {
    engine::TweenManager& tweens = engine::Tweens();
    // Ends the tweens already on this transform, so that two of them do not fight over its scale.
    tweens.KillTarget(GetTransform());
    tweens.ScaleTo(GetTransform(), glm::vec3(kScale), kSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}

void SpriteClipMask::Start() {
    // It is a mask first: the UI children under it are clipped like under any other mask.
    if (GetGameObject().GetComponent<engine::Mask>() == nullptr) GetGameObject().AddComponent<engine::Mask>();
    // Measured here too, so the corners are filled before the first late update.
    Measure();
}

void SpriteClipMask::LateUpdate(const engine::FrameTime& /*time*/) {
    Measure();
}

void SpriteClipMask::Measure() {
    engine::RectTransform& rect = engine::RectTransform::Require(GetGameObject());
    corners_ = rect.WorldCorners();
    canvasPosition_ = glm::vec2(0.0f);
    // Looked up again on each measure, so a canvas that appears or is replaced later is picked up.
    if (engine::GameObject* canvas = engine::GameObject::Find("GameManager/UICamAndCanvas/MainCanvas")) {
        const glm::vec3 local = canvas->GetTransform().InverseTransformPoint(GetTransform().Position());
        canvasPosition_ = {local.x, local.y};
    }
}

glm::vec4 SpriteClipMask::ClipRect() const {
    // Seeded from a corner, not from zero, which would stretch the box to the origin. A rotated
    // mask gets the box around it: a unit square turned by 45 degrees gives one about 1.41 wide.
    glm::vec2 lo(corners_[0]);
    glm::vec2 hi(corners_[0]);
    for (const glm::vec3& c : corners_) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace game
