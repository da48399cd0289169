/*
 * Flies an enemy bullet whose result is decided at launch: Fire casts one ray, and Update then
 * moves the bullet to the point found or, on a miss, straight ahead. Arrival starts a shrink and a
 * recycle timer and calls OnImpact, which either reports a player hit or marks and damages an
 * obstacle. Bullets are reused, so Fire first clears what the last flight left behind. Without a
 * host a bullet deactivates itself instead of being recycled.
 */
#include "battle/enemies/projectiles/enemy_bullet.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "battle/enemies/unit/enemy_unit_host.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

namespace game {

// Against an exposed player the Default and OBSystem layers are left out, so the ray passes
// through colliders there; floor and shields still stop it.
std::uint32_t EnemyBullet::LayerMask(bool playerExposed) {
    if (playerExposed) return engine::LayerMask({"FloorLand", "MainUser", "ShieldNpc"});
    return engine::LayerMask({"Default", "OBSystem", "FloorLand", "MainUser", "ShieldNpc"});
}

void EnemyBullet::StopTimers() {
    BlindTimer.Cancel();
    BlindTimer = {};
    RecycleTimer.Cancel();
    RecycleTimer = {};
    shrinking_ = false;
}

void EnemyBullet::Fire(const glm::vec3& /*playerCoverPoint*/, const glm::vec3& target, bool /*willHurt*/,
                       std::function<void()> onHit) {
    // A timer left from the previous flight would otherwise recycle the bullet in the middle of
    // this one.
    StopTimers();
    // The shrink after the last impact may have left the z scale at 0.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    OnHit = std::move(onHit);
    IsHit = false;
    IsFlyingBlind = false;
    IsFlying = false;
    HitInfo = {};
    const bool exposed = host_ != nullptr && host_->Player().IsExposed();
    const glm::vec3 origin = GetTransform().Position();
    std::optional<engine::RaycastHit> hit;
    if (engine::World* world = engine::World::Current()) {
        hit = engine::Physics::Of(*world).Raycast(origin, target - origin, kMaxDistance, LayerMask(exposed));
    }
    if (hit) {
        // The bullet stops at the first thing hit, which may lie well before the target.
        ImpactPoint = hit->point;
        HitInfo.collider = hit->collider;
        HitInfo.point = hit->point;
        HitInfo.normal = hit->normal;
        HitInfo.layer = hit->layer;
        IsHit = true;
        IsFlying = true;
        return;
    }
    ImpactPoint = target;
    // A blind bullet follows its own forward direction and never tests for arrival, so only this
    // timer ends its flight.
    IsFlyingBlind = true;
    engine::Handle<EnemyBullet> self(this);
    BlindTimer = engine::Timers().Once(kBlindSeconds, [self] {
        EnemyBullet* bullet = self.Get();
        if (bullet == nullptr) return;
        bullet->IsFlyingBlind = false;
        bullet->BlindTimer = {};
        if (bullet->host_ != nullptr) {
            bullet->host_->RecycleBullet(*bullet);
        } else {
            bullet->GetGameObject().SetActive(false);
        }
    });
}

void EnemyBullet::Update(const engine::FrameTime& time) {
    const float dt = time.deltaSeconds;
    engine::Transform& t = GetTransform();
    if (shrinking_) {
        shrinkElapsed_ += dt;
        // With a ShrinkTime of 0.2, 0.05 s elapsed gives a factor of 0.75. A ShrinkTime of 0 or
        // less collapses the length at once, without a division by zero.
        const float k = ShrinkTime > 0.0f ? std::clamp(1.0f - shrinkElapsed_ / ShrinkTime, 0.0f, 1.0f) : 0.0f;
        glm::vec3 scale = t.LocalScale();
        scale.z = shrinkFrom_ * k;
        t.SetLocalScale(scale);
        if (k <= 0.0f) shrinking_ = false;
    }
    if (IsFlying) {
        const glm::vec3 to = ImpactPoint - t.Position();
        const float left = glm::length(to);
        const float step = kSpeed * dt;
        // With a step of 1 and 0.6 left the bullet snaps to the point instead of overshooting. A
        // remaining distance of 0 takes the same branch, so the division never sees it.
        t.SetPosition(left <= step ? ImpactPoint : t.Position() + to / left * step);
        if (glm::distance(t.Position(), ImpactPoint) < kArriveDistance) {
            // Cleared before OnImpact, so one flight has one impact.
            IsFlying = false;
            shrinking_ = true;
            shrinkElapsed_ = 0.0f;
            shrinkFrom_ = t.LocalScale().z;
            engine::Handle<EnemyBullet> self(this);
            // Armed before OnImpact, so a hit callback that recycles the bullet can still cancel
            // it.
            RecycleTimer = engine::Timers().Once(kRecycleSeconds, [self] {
                if (EnemyBullet* bullet = self.Get()) bullet->RecycleAfterImpact();
            });
            OnImpact();
        }
    } else if (IsFlyingBlind) {
        t.SetPosition(t.Position() + t.Forward() * (kSpeed * dt));
    }
}

void EnemyBullet::OnImpact() {
    if (!IsHit) return;
    const std::optional<int> mainUser = engine::LayerFromName("MainUser");
    // A player hit only runs the callback; the effect and the cover damage below are for other
    // layers.
    if (mainUser && HitInfo.layer == *mainUser) {
        if (OnHit) OnHit();  // a bullet launched without a callback just stops at the player
        return;
    }
    if (host_ == nullptr) return;
    if (engine::GameObject* effect = host_->GetObstacleHitEffect()) {
        engine::Transform& et = effect->GetTransform();
        et.SetPosition(HitInfo.point);
        const float len = glm::length(HitInfo.normal);
        // Turns the effect's +Z axis onto the surface normal; a zero normal leaves its rotation
        // alone.
        if (len > 1e-6f) et.SetRotation(glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), HitInfo.normal / len));
        et.SetLocalScale(glm::vec3(0.2f));
    }
    const engine::Collider* collider = HitInfo.collider.Get();
    const std::string id =
        collider != nullptr ? std::to_string(collider->GetGameObject().GetInstanceID()) : "";
    host_->Services().HitObstacle(id, CoverDamage);
}

void EnemyBullet::RecycleAfterImpact() {
    // The timer has just fired, so its handle is dropped before the bullet goes back for reuse.
    RecycleTimer = {};
    if (host_ != nullptr) {
        host_->RecycleBullet(*this);
    } else {
        GetGameObject().SetActive(false);
    }
}

// Can be called at any stage of a flight, and again on an inactive bullet, which is not
// deactivated twice.
void EnemyBullet::Recycle() {
    StopTimers();
    IsFlyingBlind = false;
    IsFlying = false;
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

// Stops only the shrink; the timers are cancelled by Fire, Recycle and OnDestroy.
void EnemyBullet::OnDisable() {
    shrinking_ = false;
}

void EnemyBullet::OnDestroy() {
    StopTimers();
}

}  // namespace game
