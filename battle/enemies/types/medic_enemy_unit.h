// battle/enemies/types/medic_enemy_unit.h: the medic. Whenever a unit is hurt, every living medic without a
// patient looks for the nearest wounded ally, walks to its right side, crouches and heals a share of the
// ally's maximum HP over 3.5 s, then looks for the next one; with nobody to heal it moves and shoots like a
// rifleman. A hit never makes it flee: it goes looking for a patient instead.
#pragma once

#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"

namespace game {

class MedicEnemyUnit : public engine::ComponentBase<MedicEnemyUnit, EnemyUnit>, public IEnemyHealer {
public:
    MedicEnemyUnit() = default;
    MedicEnemyUnit(const MedicEnemyUnit& other);
    [[nodiscard]] const char* TypeName() const override { return "MedicEnemyUnit"; }

    // Template keys of the rifleman plus "weapon" (hidden while healing).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void ReactToHit() override;
    void ShowAttackWarning(float delay) override;
    void DamagePlayer() override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;

    // Drops the patient (it is no longer being healed) and the attack marker.
    void ResetCureTarget();
    // The patient died: drop it and look for another.
    void StopCure() override;
    // Unless busy (a patient, dead, turning, already moving): go looking for a patient.
    void TryTriggerCure();
    void ShowWeapon(bool show);

    engine::Handle<engine::GameObject> Weapon;
    engine::Handle<EnemyUnit> HealTarget;
};

class MedicEnemyMoveState : public EnemyMoveToCoverState {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] bool MovingToHeal() const { return movingToHeal_; }
    [[nodiscard]] glm::vec3 Destination() const { return destination_; }

protected:
    void Arrive() override;

private:
    bool movingToHeal_ = false;
    glm::vec3 destination_{0.0f};
};

class MedicEnemyActionState : public EnemyAttackState {
public:
    static constexpr float kHealSeconds = 3.0f;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kTicks = 30;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void Finish() override;

    [[nodiscard]] bool HealMode() const { return healMode_; }
    [[nodiscard]] bool Healing() const { return healing_; }
    [[nodiscard]] float HealedSoFar() const { return healedSoFar_; }
    [[nodiscard]] float HealTotal() const { return healTotal_; }
    [[nodiscard]] float ActionElapsed() const { return actionElapsed_; }

private:
    void UpdateAttack(float dt);
    void UpdateCure(float dt);
    // Where the medic stands to heal: one unit to the patient's right, at the medic's height.
    [[nodiscard]] glm::vec3 HealSpot(const EnemyUnit& patient) const;

    float actionElapsed_ = 0.0f;
    float actionEnd_ = 0.0f;
    float healEndOrFire_ = 0.0f;
    float actionWarn_ = 0.0f;
    bool actionWarned_ = false;
    bool done_ = false;
    glm::vec3 target_{0.0f};
    bool healMode_ = false;
    float healPerTick_ = 0.0f;
    float healTotal_ = 0.0f;
    float blendSpeed_ = 0.0f;
    bool blendDone_ = false;
    bool healing_ = false;
    float tickTimer_ = 0.0f;
    float healedSoFar_ = 0.0f;
    bool actionFired_ = false;
};

}  // namespace game
