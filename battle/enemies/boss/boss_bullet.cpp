/*
 * Flies one pooled boss round from launch to impact and back to its pool. Launch picks one of two
 * modes: a flight to a fixed impact point, or a blind flight straight ahead when the ray met
 * nothing. Update moves the round in either mode and, on arrival, shrinks it, starts the recycle
 * timer and applies the hit. Both modes end in ReturnToPool through a timer, while Recycle cuts
 * everything short.
 */
#include "battle/enemies/boss/boss_bullet.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

namespace game {

void BossBullet::Awake() {
    HitEffect = EffectService::Instance().GetEffectAction(EffectIds::BossCoverHit);
}

void BossBullet::StopTimers() {
    BlindTimer.Cancel();
    BlindTimer = {};
    RecycleTimer.Cancel();
    RecycleTimer = {};
}

void BossBullet::ReturnToPool() {
    if (host_ != nullptr) {
        host_->RecycleBossBullet(GetGameObject());
    } else if (GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(false);
    }
}

void BossBullet::Launch(const glm::vec3& /*coverPointPosition*/, const glm::vec3& target, bool /*willHurt*/,
                        std::function<void()> onHit) {
    // A recycle timer or shrink tween left from the last use would hide or flatten the new round
    // in mid-flight, so both stop before the state is reset.
    StopTimers();
    shrinkTween_.Kill();
    GetTransform().SetLocalScale(glm::vec3(Scale));
    OnHit = std::move(onHit);
    IsHit = false;
    IsFlyingBlind = false;
    IsFlying = false;
    HitInfo = {};
    const bool exposed = host_ != nullptr && host_->Player().IsExposed();
    const glm::vec3 origin = GetTransform().Position();
    std::optional<engine::RaycastHit> hit;
    // With no world, or with the target practically at the origin, no ray can be cast and the
    // launch counts as a miss.
    if (engine::World* world = engine::World::Current();
        world != nullptr && glm::length(target - origin) > 1e-5f)
        hit = engine::Physics::Of(*world).Raycast(origin, target - origin, kMaxDistance,
                                                  EnemyBullet::LayerMask(exposed));
    if (hit) {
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
    IsFlyingBlind = true;
    engine::Handle<BossBullet> self(this);
    // At the default speed of 100, a blind round covers about 200 units in these 2 seconds.
    BlindTimer = engine::Timers().Once(kBlindSeconds, [self] {
        BossBullet* bullet = self.Get();
        if (bullet == nullptr) return;
        bullet->IsFlyingBlind = false;
        bullet->BlindTimer = {};
        bullet->ReturnToPool();
    });
}

void BossBullet::Update(const engine::FrameTime& time) {
    const float dt = time.deltaSeconds;
    engine::Transform& t = GetTransform();
    if (IsFlying) {
        const glm::vec3 to = ImpactPoint - t.Position();
        const float left = glm::length(to);
        const float step = Speed * dt;
        // A step that would overshoot lands exactly on the point: with 1.2 units left and a step
        // of 1.6, the round is placed on ImpactPoint. This also avoids dividing by a zero length.
        t.SetPosition(left <= step ? ImpactPoint : t.Position() + to / left * step);
        if (glm::distance(t.Position(), ImpactPoint) < kArriveDistance) {
            IsFlying = false;
            engine::Transform* target = &t;
            const glm::vec3 scale = t.LocalScale();
            shrinkTween_ = engine::Tweens().To(
                scale.z, 0.0f, ShrinkTime,
                [target](float z) {
                    glm::vec3 s = target->LocalScale();
                    s.z = z;
                    target->SetLocalScale(s);
                },
                engine::Handle<engine::Object>(&t));
            // The timer is set before the hit is applied, so a Recycle reached from OnHit cancels
            // it as well.
            RecycleAfterImpact();
            OnImpact();
        }
    } else if (IsFlyingBlind) {
        t.SetPosition(t.Position() + t.Forward() * (Speed * dt));
    }
}

void BossBullet::RecycleAfterImpact() {
    engine::Handle<BossBullet> self(this);
    RecycleTimer = engine::Timers().Once(kRecycleSeconds, [self] {
        BossBullet* bullet = self.Get();
        if (bullet == nullptr) return;
        bullet->RecycleTimer = {};
        bullet->ReturnToPool();
    });
}

void BossBullet::OnImpact() {
    if (!IsHit) return;
    static const std::optional<int> mainUser = engine::LayerFromName("MainUser");
    // If no layer has that name, a hit on the player can't be told apart and is handled like one
    // on cover.
    if (mainUser && HitInfo.layer == *mainUser) {
        if (OnHit) OnHit();
        return;
    }
    if (HitEffect != nullptr) HitEffect->SpawnScaled(HitInfo.point, glm::vec3(1.0f));
    if (host_ == nullptr) return;
    // A hit on the floor or on a shield far from any obstacle only sparks.
    const std::vector<std::string> ids =
        host_->Services().ObstacleIdsWithin(GetTransform().Position(), kObstacleRadius);
    if (!ids.empty()) host_->Services().HitObstacle(ids.front(), CoverDamage);
}

// ImpactPoint, HitInfo and OnHit keep their old values here; the next Launch overwrites them.
void BossBullet::Recycle() {
    StopTimers();
    shrinkTween_.Kill();
    IsFlying = false;
    IsFlyingBlind = false;
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void BossBullet::OnDestroy() {
    StopTimers();
    shrinkTween_.Kill();
}

}  // namespace game
