// battle/enemies/projectiles/enemy_bullet.h: the bullet of an enemy's burst. One ray cast at launch decides
// whether it meets the player, a piece of cover or nothing; it then flies there at 50 units a second and
// reports the hit. Pooled by the enemy service; the shooter places it at its muzzle and sets CoverDamage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/time/timer_queue.h"

namespace game {

class IEnemyUnitHost;

class EnemyBullet final : public engine::ComponentBase<EnemyBullet, engine::Behaviour> {
public:
    static constexpr float kSpeed = 50.0f;          // units per second
    static constexpr float kMaxDistance = 5000.0f;  // of the launch ray
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kBlindSeconds = 2.0f;
    static constexpr float kRecycleSeconds = 0.4f;

    [[nodiscard]] const char* TypeName() const override { return "EnemyBullet"; }
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }

    // Launches from the current position toward target; the first and third arguments are the shooter's
    // (it has already picked a hit or a miss target). onHit runs when the bullet meets the player.
    void Fire(const glm::vec3& playerCoverPoint, const glm::vec3& target, bool willHurt,
              std::function<void()> onHit);
    void Recycle();
    void Update(const engine::FrameTime& time) override;
    void OnDestroy() override;
    void OnDisable() override;

    // The layers the launch ray hits: cover only stops bullets while the player hides behind it.
    [[nodiscard]] static std::uint32_t LayerMask(bool playerExposed);

    engine::Timer BlindTimer;
    engine::Timer RecycleTimer;
    float CoverDamage = 0.0f;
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

private:
    void OnImpact();
    void RecycleAfterImpact();
    void StopTimers();

    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pools
    bool shrinking_ = false;          // the scale-z shrink after the impact
    float shrinkElapsed_ = 0.0f;
    float shrinkFrom_ = 1.0f;
};

}  // namespace game
