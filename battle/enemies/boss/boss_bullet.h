// battle/enemies/boss/boss_bullet.h: a round of the boss's lower gun, the faster and larger twin of the enemy
// bullet: one ray at launch decides whether it meets the player, cover or nothing, then it flies there at 100
// units a second. A hit on the player runs the boss's gun damage; a hit on anything else sparks and damages
// the first obstacle within 1 unit of the bullet.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"

namespace game {

class IEffectAction;
class IEnemyUnitHost;

class BossBullet final : public engine::ComponentBase<BossBullet, engine::Behaviour> {
public:
    static constexpr float kMaxDistance = 5000.0f;
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kBlindSeconds = 2.0f;
    static constexpr float kRecycleSeconds = 0.4f;
    static constexpr float kObstacleRadius = 1.0f;

    [[nodiscard]] const char* TypeName() const override { return "BossBullet"; }
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }
    void Awake() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroy() override;

    // Launches from the current position toward target; the first and third arguments are not used.
    void Launch(const glm::vec3& coverPointPosition, const glm::vec3& target, bool willHurt,
                std::function<void()> onHit);
    // Stops everything and hides the bullet.
    void Recycle();

    // --- fields, in declaration order ---
    engine::Timer BlindTimer;
    engine::Timer RecycleTimer;
    float Speed = 100.0f;
    float Scale = 5.0f;
    IEffectAction* HitEffect = nullptr;  // not owned: effect actions live as long as the process
    float ShrinkTime = 0.1f;
    glm::vec3 ImpactPoint{0.0f};
    bool IsFlying = false;
    std::function<void()> OnHit;
    struct RayHit {
        engine::Handle<engine::Collider> collider;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        int layer = 0;
    } HitInfo;
    bool IsHit = false;
    bool IsFlyingBlind = false;
    float CoverDamage = 0.0f;

private:
    void OnImpact();
    void RecycleAfterImpact();
    void StopTimers();
    void ReturnToPool();

    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pools
    engine::Tween shrinkTween_;
};

}  // namespace game
