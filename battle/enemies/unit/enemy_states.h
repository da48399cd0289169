// battle/enemies/unit/enemy_states.h: the nine generic states of an enemy's machine. The rifleman uses them
// as they are; the other enemy types reuse them or derive from them. A state object is made once per unit
// and keeps its fields across entries and pool reuse. Timed states count the tick's scaled seconds.
#pragma once

#include <glm/glm.hpp>

#include "battle/enemies/unit/enemy_unit.h"
#include "core/framework/fsm_state.h"
#include "engine/core/handle.h"

namespace game {

class PlayerCoverPoint;

class EnemyStateBase : public FsmState<EnemyUnit> {
public:
    void OnInit(Machine& fsm) override { unit_ = &fsm.GetOwner(); }

protected:
    [[nodiscard]] EnemyUnit& Unit() const { return *unit_; }
    // The crouch and stand decision after a wait at cover: attack, or leave for the next cover.
    void DecideAtCover();

private:
    EnemyUnit* unit_ = nullptr;  // the machine's owner, which outlives it
};

class EnemyIdleState : public EnemyStateBase {};

class EnemyMoveToCoverState : public EnemyStateBase {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] EnemyCoverPoint* Target() const { return target_.Get(); }

protected:
    virtual void Arrive();
    engine::Handle<EnemyCoverPoint> target_;
};

class EnemyCrouchEnterState : public EnemyStateBase {
public:
    static constexpr float kSeconds = 0.2f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

protected:
    float elapsed_ = 0.0f;
    float duration_ = kSeconds;
    CoverSide side_ = CoverSide::Left;
};

class EnemyCrouchInCoverState : public EnemyStateBase {
public:
    static constexpr float kBaseSeconds = 3.5f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] float Duration() const { return duration_; }

protected:
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

class EnemyStandInCoverState : public EnemyStateBase {
public:
    static constexpr float kBaseSeconds = 4.39f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

protected:
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    CoverSide side_ = CoverSide::Left;
};

class EnemyAttackState : public EnemyStateBase {
public:
    static constexpr float kWarningSeconds = 2.0f;  // the countdown marker
    static constexpr float kFireAfterWarn = 2.5f;
    static constexpr float kEndAfterWarn = 3.5f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    // The decision once the attack has run its time.
    virtual void Finish();

    [[nodiscard]] float Elapsed() const { return elapsed_; }
    [[nodiscard]] float WarnTime() const { return warnTime_; }
    [[nodiscard]] float FireTime() const { return fireTime_; }
    [[nodiscard]] float EndTime() const { return endTime_; }
    [[nodiscard]] bool Warned() const { return warned_; }
    [[nodiscard]] bool Fired() const { return fired_; }
    [[nodiscard]] float StartSpeed() const { return startSpeed_; }
    [[nodiscard]] float ShootSpeed() const { return shootSpeed_; }

protected:
    // Eases "FireAttackRate" toward speed by 5 dt; true once within 0.1 (then set exactly).
    bool Blend(float speed, float dt);
    // The shot itself (the rifleman's burst) and the ally it wakes.
    virtual void Fire();

    float elapsed_ = 0.0f;
    float endTime_ = 0.0f;
    float fireTime_ = 0.0f;
    float warnTime_ = 0.0f;
    bool warned_ = false;
    bool fired_ = false;
    glm::vec3 targetPosition_{0.0f};
    engine::Handle<PlayerCoverPoint> targetCover_;
    bool shootBlendDone_ = false;
    float shootSpeed_ = 1.0f;
    bool startBlendDone_ = false;
    float startSpeed_ = 0.0f;
};

class EnemyDeathState : public EnemyStateBase {
public:
    static constexpr float kAnimSeconds = 2.5f;
    static constexpr float kSeconds = 3.0f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void OnLeave(Machine& fsm, bool isShutdown) override;

protected:
    virtual void Finish();
    float elapsed_ = 0.0f;
    float animSeconds_ = kAnimSeconds;
    bool animDone_ = false;
    float duration_ = kSeconds;
};

class EnemyPatrolWalkState : public EnemyStateBase {
public:
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] int Legs() const { return legs_; }
    [[nodiscard]] glm::vec3 LegTarget() const { return legTarget_; }

protected:
    void NextLeg();
    void Finish();
    glm::vec3 home_{0.0f};
    int legs_ = 0;  // never reset: the walks alternate across reuse
    glm::vec3 legTarget_{0.0f};
    bool playerFired_ = false;
};

class EnemyPatrolPauseState : public EnemyStateBase {
public:
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] float Duration() const { return duration_; }

protected:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool done_ = false;
    bool playerFired_ = false;
};

}  // namespace game
