// battle/enemies/types/rocket_enemy_unit.h: the rocket soldier. It fires one slow, curving rocket (the boss's
// missile with the soldier's numbers) at the cover point where the player hides, sharing the grenadiers'
// one-bomb gate: it takes the gate when it announces its shot and the rocket's explosion gives it back.
#pragma once

#include <array>

#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"

namespace game {

class RocketEnemyUnit : public engine::ComponentBase<RocketEnemyUnit, EnemyUnit> {
public:
    static constexpr const char* kShotSound = "enemy_boss_sound_Rp_helicopter_fire_1";
    static constexpr float kLaunchDelay = 0.2f;
    static constexpr float kFlightSeconds = 2.5f;
    static constexpr float kStartScale = 0.7f;
    static constexpr float kEndScale = 1.2f;

    RocketEnemyUnit() = default;
    RocketEnemyUnit(const RocketEnemyUnit& other) : ComponentBase(other) {}
    [[nodiscard]] const char* TypeName() const override { return "RocketEnemyUnit"; }

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void ShowAttackWarning(float delay) override;
    // The shot: the rocket leaves the muzzle kLaunchDelay later.
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    // The rocket exploded at the player's point: ignores cover, cracks the screen.
    void DamagePlayer() override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;

    void LaunchRocket(const glm::vec3& target, const glm::quat& rotation, const glm::vec3& position);
    // This soldier's own launch timer (each soldier's launch is its own, so one's death drops no other's).
    [[nodiscard]] std::string LaunchTimerName() const;
    [[nodiscard]] bool IsLaunchPending() const { return launchPending_; }

    // Holds the one-bomb gate and has not fired yet.
    bool IsShotPending = false;
    // A rocket is loaded: the next attack skips the reload.
    bool IsLoaded = false;

private:
    void GiveGateBack();
    bool launchPending_ = false;  // shot, the rocket not yet out
};

class RocketEnemyAttackState : public EnemyAttackState {
public:
    static constexpr float kShootAnimAfterWarn = 2.5f;
    static constexpr float kFireAfterShootAnim = 1.82f;
    static constexpr float kEndAfterFire = 1.0f;
    static constexpr float kReloadSeconds = 1.08f;
    static constexpr const char* kReload = "FoeDoRLoad";

    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void Finish() override { EnemyAttackState::Finish(); }

    [[nodiscard]] float ShootAnimTime() const { return shootAnimTime_; }
    [[nodiscard]] bool ReloadStarted() const { return reloadStarted_; }
    [[nodiscard]] bool ReloadEnded() const { return reloadEnded_; }

private:
    void SetReload(bool on);
    float shootAnimTime_ = 0.0f;
    bool shootAnimPlayed_ = false;
    float reloadElapsed_ = 0.0f;
    bool reloadStarted_ = false;
    bool reloadEnded_ = false;
};

}  // namespace game
