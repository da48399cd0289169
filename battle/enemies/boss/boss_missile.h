// battle/enemies/boss/boss_missile.h: the boss's missile, also fired by the rocket soldier. It flies a curved
// three-point path in a fixed time (slow start, fast arrival) while it grows or shrinks, and explodes once:
// at the path's end, on touching anything but an enemy, or when the player shoots it (ExplodeNow). The
// explosion damages every obstacle within 3 units and frees the one-bomb gate; the player is hurt only by an
// arrival or a touch, and only while still at the cover point the missile was aimed at.
#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/time/tween.h"

namespace game {

class IEffectAction;
class IEnemyUnitHost;

class BossMissile final : public engine::ComponentBase<BossMissile, engine::Behaviour>,
                          public IShootableMissile {
public:
    static constexpr float kHitDistance = 0.1f;     // player's cover point to the target
    static constexpr float kObstacleRadius = 3.0f;  // obstacles damaged by the explosion
    static constexpr int kPathResolution = 10;
    static constexpr const char* kTipSound = "enemy_sound_Rp_mineTip";

    BossMissile() = default;
    BossMissile(const BossMissile& other);
    [[nodiscard]] const char* TypeName() const override { return "BossMissile"; }

    // Keys: "trail" (child path of the smoke trail shown during the flight).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }

    void Launch(std::function<void()> onHit, const glm::vec3& target, const std::array<glm::vec3, 3>& path,
                float startScale, float endScale, bool showTip, float flightTime);
    // Explodes where it is, hurting nobody (shot down, or the boss died).
    void ExplodeNow() override;
    void Pause();
    void Resume();
    // Stops everything and hides the missile.
    void Recycle();

    // --- fields, in declaration order ---
    bool HasArrived = false;
    std::function<void()> OnHit;
    engine::Handle<engine::GameObject> FlightTrail;
    engine::Tween PathTween;
    IEffectAction* ExplosionEffect = nullptr;  // not owned: effect actions live as long as the process
    glm::vec3 Target{0.0f};
    bool ShowsTip = false;
    float FlightTime = 3.5f;
    float CoverDamage = 0.0f;

private:
    // True only for the call that ended the flight: the player test runs after that call alone.
    bool Explode();
    void PlayerTest();
    void DamageNearbyObstacles();
    void KillTweens();
    void WireHitbox();

    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pools
    engine::Tween scaleTween_;
};

}  // namespace game
