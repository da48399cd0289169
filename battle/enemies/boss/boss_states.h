// battle/enemies/boss/boss_states.h: the helicopter boss's own states. The entrance flies it onto its cover
// point in three legs (2 s below it, 1 s up above it, 1 s onto it), the hover-wait holds 1.6 s between
// attacks, the missile attack warns at 1 s and fires at 3 s, the gun attack warns at 1-2 s and fires 2.5 s
// later, and the death state holds the machine for good. A second copy of the entrance and a fly-away are
// registered but never entered in a normal fight. Each state object is made once per boss.
#pragma once

#include <glm/glm.hpp>

#include "battle/enemies/unit/enemy_states.h"
#include "engine/time/tween.h"

namespace game {

class BossEnemyUnit;

// The entrance flight (value 8); BossMoveState repeats it unchanged.
class BossEntranceState : public EnemyMoveToCoverState {
public:
    static constexpr float kFirstLeg = 2.0f;
    static constexpr float kLeg = 1.0f;
    static constexpr float kDip = 2.0f;  // units below and above the point

    void OnInit(Machine& fsm) override;
    void OnEnter(Machine& /*fsm*/) override {}
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& /*fsm*/, float /*dt*/, float /*realDt*/) override {}
    // A flight cut short (the machine shut down) must not call back into a gone state.
    void OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) override {
        if (!finished_) flight_.Kill();
    }

    // The animator blend from the boss's distance to the path's last point: 0 far, 1 there.
    void UpdateBlend();
    void Finish();
    [[nodiscard]] bool Finished() const { return finished_; }
    [[nodiscard]] float BlendDistance() const { return blendDistance_; }
    [[nodiscard]] float Blend() const { return blend_; }
    // The blend for a distance d to the path's end and the path's last leg D; 1 for a degenerate D.
    [[nodiscard]] static float BlendFor(float d, float D);

protected:
    void FlyToPoint(const glm::vec3& point, float seconds);
    [[nodiscard]] BossEnemyUnit& Boss() const { return *boss_; }

    BossEnemyUnit* boss_ = nullptr;  // the machine's owner, which outlives it
    bool finished_ = false;
    float blendDistance_ = 0.0f;
    float blend_ = 0.0f;
    glm::vec3 pathEnd_{0.0f};
    bool hasPath_ = false;
    engine::Tween flight_;
};

class BossMoveState : public BossEntranceState {};

// Between attacks (value 1): 1.6 s, then the next pick.
class BossHoverWaitState : public EnemyStateBase {
public:
    static constexpr float kSeconds = 1.6f;
    static constexpr float kTurnSeconds = 0.7f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void Finish();
    [[nodiscard]] float Elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0f;
    float duration_ = kSeconds;
};

class BossMissileAttackState : public EnemyAttackState {
public:
    static constexpr float kWarn = 1.0f;
    static constexpr float kFire = 3.0f;
    static constexpr float kEnd = 5.5f;
    void OnInit(Machine& fsm) override;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) override {}
    void Finish() override;

private:
    BossEnemyUnit* boss_ = nullptr;
};

class BossGunAttackState : public EnemyAttackState {
public:
    static constexpr float kFireAfterWarn = 2.5f;
    static constexpr float kEndAfterFire = 1.9f;
    void OnInit(Machine& fsm) override;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) override {}
    void Finish() override;

private:
    BossEnemyUnit* boss_ = nullptr;
};

// Value 5: the machine stays here; the boss object itself was hidden by the killing hit.
class BossDeathState : public EnemyStateBase {
public:
    static constexpr float kAnimSeconds = 0.667f;
    static constexpr float kSeconds = 1.0f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void Finish();
    [[nodiscard]] bool AnimDone() const { return animDone_; }

private:
    float elapsed_ = 0.0f;
    bool animDone_ = false;
};

// Value 0, never asked for by the boss's own flow: banks 25 degrees and flies off sideways.
class BossRetreatState : public EnemyMoveToCoverState {
public:
    void OnEnter(Machine& /*fsm*/) override {}
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& /*fsm*/, float /*dt*/, float /*realDt*/) override {}
    void OnLeave(Machine& fsm, bool isShutdown) override;

private:
    bool finished_ = false;
    glm::vec3 path_[2]{};
    engine::Tween rotateTween_;
    engine::Tween moveTween_;
};

}  // namespace game
