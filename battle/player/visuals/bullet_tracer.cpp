/*
 * Moves a tracer in a straight line to its hit point and reports the arrival. FlyTo starts the
 * flight, Update steps it, and Arrive calls the hook through which the pool takes it back.
 */
#include "battle/player/visuals/bullet_tracer.h"

#include <glm/geometric.hpp>

#include "battle/player/visuals/json_fields.h"
#include "core/framework/transform_util.h"
#include "engine/core/game_object.h"

namespace game {

BulletTracer::BulletTracer(const BulletTracer& other)
    : ComponentBase(other), speed(other.speed), poolName(other.poolName), trail_(other.trail_) {}

void BulletTracer::Awake() {
    // A trail set by the properties or by copying is kept; the search is the fallback.
    if (trail_.Get() == nullptr) trail_ = GetGameObject().GetComponentInChildren<engine::TrailRenderer>(true);
}

void BulletTracer::FlyTo(const glm::vec3& hit) {
    if (engine::TrailRenderer* trail = trail_.Get()) trail->emitting = true;
    targetHit_ = hit;
    moving_ = true;
}

void BulletTracer::Arrive() {
    if (engine::TrailRenderer* trail = trail_.Get()) trail->emitting = false;
    if (onArrived) onArrived(*this);
}

void BulletTracer::Update(const engine::FrameTime& time) {
    if (!moving_) return;
    engine::Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::vec3 toHit = targetHit_ - position;
    const float distance = glm::length(toHit);
    const float step = time.deltaSeconds * speed;
    // Stopping at the target prevents overshoot and a division by zero at distance 0. At speed
    // 100, a 0.02 s frame covers 2 units.
    t.SetPosition(step >= distance ? targetHit_ : position + toHit * (step / distance));
    if (glm::length(targetHit_ - t.Position()) < kArriveDistance) {
        // Cleared before the hook runs, so a flight started inside it isn't cancelled here.
        moving_ = false;
        Arrive();
    }
}

void BulletTracer::OnRecycle() {
    moving_ = false;
    if (engine::TrailRenderer* trail = trail_.Get()) {
        trail->emitting = false;
        trail->Clear();
    }
    TransformUtil::SetParked(GetGameObject(), false);
}

void BulletTracer::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    visual_fields::ReadFloat(props, "speed", speed, ctx);
    visual_fields::ReadRef(props, "trail", trail_, ctx);
}

}  // namespace game
