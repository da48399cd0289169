/*
 * Turns collider settings into a Bullet body that lives from OnEnable to OnDisable. Setters and
 * the property readers only change plain fields and raise a flag through MarkShapeDirty, so
 * several edits in a row cost one rebuild at the next sync. While there is no body the fields are
 * merely stored, and the body made at the next enable reads them afresh.
 */
#include "engine/physics/collider.h"

#include <nlohmann/json.hpp>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Behaviour(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

// Defined here, where ColliderBody is a complete type, because the unique_ptr member needs its
// destructor.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    MarkShapeDirty();
}

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    MarkShapeDirty();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponent<Rigidbody>();
}

// Worked out from the transform and not from the body, so it needs no sync and also answers while
// the collider is disabled.
glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center_);
}

WorldBounds Collider::Bounds() const {
    if (!body_) {
        const glm::vec3 p = GetTransform().Position();
        return {p, p};
    }
    // A transform moved since the last sync has not reached Bullet yet; without this the box would
    // lag behind it.
    body_->Sync();
    btVector3 lo;
    btVector3 hi;
    body_->shape->getAabb(body_->body->getWorldTransform(), lo, hi);
    return {detail::ToGlm(lo), detail::ToGlm(hi)};
}

void Collider::OnEnable() {
    World* world = World::Current();
    // Without a current world there is no scene to join, and a body that already exists is kept.
    if (world == nullptr || body_) return;
    body_ = std::make_unique<detail::ColliderBody>(Physics::Of(*world).Scene(), *this);
}

void Collider::OnDisable() {
    body_.reset();
}

void Collider::MarkShapeDirty() {
    if (body_) body_->MarkShapeDirty();
}

void Collider::ReadCommon(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadVec3(props, "center", center_, ctx);
    detail::ReadBool(props, "isTrigger", isTrigger_, ctx);
    // Seeded with the present state, so a missing key changes nothing and SetEnabled runs only on
    // a real change.
    bool enabled = IsEnabled();
    detail::ReadBool(props, "enabled", enabled, ctx);
    if (enabled != IsEnabled()) SetEnabled(enabled);
    // Has to follow SetEnabled, which may build a body before the subclass has read its own sizes.
    // The flag stays up until the next sync, so those later reads are covered too.
    MarkShapeDirty();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadCommon(props, ctx);
    detail::ReadVec3(props, "size", size_, ctx);
    if (size_.x < 0.0f || size_.y < 0.0f || size_.z < 0.0f) {
        ctx.Warn("box collider 'size' is negative; using its absolute value");
        size_ = glm::abs(size_);
    }
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void SphereCollider::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadCommon(props, ctx);
    detail::ReadFloat(props, "radius", radius_, ctx);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis >= 0 && axis <= 2 ? axis : 1;
    MarkShapeDirty();
}

void CapsuleCollider::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadCommon(props, ctx);
    detail::ReadFloat(props, "radius", radius_, ctx);
    detail::ReadFloat(props, "height", height_, ctx);
    // Read as a float and then truncated: 2.7 gives 2 and -0.4 gives 0, while 3 or -1 warns and
    // falls back to Y.
    float axis = static_cast<float>(direction_);
    detail::ReadFloat(props, "direction", axis, ctx);
    direction_ = static_cast<int>(axis);
    if (direction_ < 0 || direction_ > 2) {
        ctx.Warn("capsule 'direction' must be 0, 1 or 2; using 1 (Y)");
        direction_ = 1;
    }
}

void CylinderCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CylinderCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CylinderCollider::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadCommon(props, ctx);
    detail::ReadFloat(props, "radius", radius_, ctx);
    detail::ReadFloat(props, "height", height_, ctx);
}

}  // namespace engine
