// battle/enemies/types/tutorial_enemy_unit.h: the practice enemy of the first battle. The enemy service
// places it at its tutorial cover point; tutorial enemies take turns (only the one holding the turn runs its
// attack clock) and never leave their point. Its burst is the shield carrier's slower three shots.
#pragma once

#include "battle/enemies/types/slow_burst.h"
#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "engine/time/tween.h"

namespace game {

class TutorialEnemyUnit : public engine::ComponentBase<TutorialEnemyUnit, EnemyUnit> {
public:
    TutorialEnemyUnit() = default;
    TutorialEnemyUnit(const TutorialEnemyUnit& other) : ComponentBase(other) {}
    [[nodiscard]] const char* TypeName() const override { return "TutorialEnemyUnit"; }

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit, BodyPartKind part) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    void FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                    const std::shared_ptr<std::vector<float>>& spread, int index) override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;
    void Teardown() override;
    [[nodiscard]] int PendingSlowShots() const { return burst_.Pending(); }

    // This unit has the turn: set by the enemy service, cleared after its burst.
    bool MayShoot = false;

private:
    SlowBurst burst_;
};

class TutorialEnemyMoveState : public EnemyMoveToCoverState {
public:
    void OnEnter(Machine& fsm) override;

protected:
    void Arrive() override;
};

class TutorialEnemyAttackState : public EnemyAttackState {
public:
    static constexpr float kEndAfterFire = 1.3f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void OnLeave(Machine& fsm, bool isShutdown) override;
    void Finish() override { FinishTutorialShot(); }
    // After each burst: the turn passes on and the attack starts over.
    virtual void FinishTutorialShot();

private:
    engine::Tween entryTween_;
};

}  // namespace game
