// battle/enemies/types/grenade_enemy_unit.h: the grenadier. Instead of bursts it lobs one bomb at the cover
// point where the player hides. Only one bomb (or rocket) may be on its way in a battle: the enemy service's
// one-bomb gate is taken when the throw is announced and given back when the bomb explodes, or at once when
// the thrower dies or changes state before letting go. A thrower finding the gate taken abandons its attack.
#pragma once

#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"

namespace game {

class GrenadeEnemyUnit : public engine::ComponentBase<GrenadeEnemyUnit, EnemyUnit> {
public:
    static constexpr const char* kThrowSound = "battle_fire_sound_Rp_in_the_hole";

    GrenadeEnemyUnit() = default;
    GrenadeEnemyUnit(const GrenadeEnemyUnit& other);
    [[nodiscard]] const char* TypeName() const override { return "GrenadeEnemyUnit"; }

    // Template keys of the rifleman plus "carriedBomb".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void ShowAttackWarning(float delay) override;
    // The release: the bomb leaves the hand.
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    void FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                    const std::shared_ptr<std::vector<float>>& spread, int index) override;
    // The bomb exploded at the player's cover point: ignores cover, never cracks the screen.
    void DamagePlayer() override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;

    void ShowCarriedBomb(bool show);

    engine::Handle<engine::GameObject> CarriedBomb;
    // Holds the one-bomb gate and has not let go yet.
    bool IsThrowPending = false;

protected:
    // Gives the gate back (with the ground marker) when this unit holds it unreleased.
    void ReleaseGate();
};

class GrenadeEnemyAttackState : public EnemyAttackState {
public:
    static constexpr float kThrowAfterWarn = 2.0f;
    static constexpr float kEndAfterWarn = 6.5f;
    static constexpr float kReleaseDelay = 0.7f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] bool Released() const { return released_; }

protected:
    float throwTime_ = 0.0f;
    bool throwStarted_ = false;
    bool released_ = false;
};

class GrenadeEnemyDeathState : public EnemyDeathState {
public:
    void OnEnterOwner(EnemyUnit& owner) override;
};

}  // namespace game
