// battle/player/unit/player_states.h: the nine states of the player's machine. Timers count the machine's
// elapsed (scaled) time; "outside transitions" means a tick counts only while the body animator's layer 0
// is not cross-fading, so the poses finish before the state moves on.
#pragma once

#include "battle/player/unit/player_unit.h"
#include "core/framework/fsm_state.h"

namespace game {

// Gives the player's states a shared base that stores the owning unit when the machine initialises
// them, so each state works through Unit() and keeps only its own timers and flags.
// PlayerUnit::InitFsm builds one object per state for a machine, which means fields such as
// elapsed_ survive from one visit to the next unless they are reset. Unit() dereferences without a
// test, so it may be used only after OnInit. Counted() returns 0 during a cross-fade, and a timer
// fed from it then stands still.
class PlayerStateBase : public FsmState<PlayerUnit> {
public:
    void OnInit(Machine& fsm) override { unit_ = &fsm.GetOwner(); }

protected:
    [[nodiscard]] PlayerUnit& Unit() const { return *unit_; }
    // dt when the body animator is outside a transition, else 0.
    [[nodiscard]] float Counted(float dt) const { return Unit().InAnimTransition() ? 0.0f : dt; }

private:
    PlayerUnit* unit_ = nullptr;
};

class PlayerRunToCoverState : public PlayerStateBase {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

protected:
    [[nodiscard]] bool Arrived() const;
    // Virtual so that a derived state can keep the run itself and replace only how it ends.
    virtual void Finish();
    bool running_ = false;  // the run sound was started
};

// Inherits OnEnter and OnUpdate unchanged. It is a separate type because ChangeState selects the
// machine's state by type.
class PlayerRelocateState final : public PlayerRunToCoverState {
protected:
    void Finish() override;
};

class PlayerInCoverState final : public PlayerStateBase {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

private:
    bool easing_ = false;
};

class PlayerEnterCoverState final : public PlayerStateBase {
public:
    static constexpr float kSeconds = 0.2747f;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

private:
    void Finish();
    float elapsed_ = 0.0f;
    float yaw_ = 0.0f;  // degrees
};

class PlayerStandUpState final : public PlayerStateBase {
public:
    // The product is about 0.233 seconds.
    static constexpr float kSeconds = 0.7f * 0.333f;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

private:
    void Finish();
    float elapsed_ = 0.0f;
};

class PlayerAimWaitState final : public PlayerStateBase {
public:
    static constexpr float kSeconds = 0.1f;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    void OnLeave(Machine& fsm, bool isShutdown) override;

private:
    void Finish();
    float elapsed_ = 0.0f;
};

class PlayerFireState final : public PlayerStateBase {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] float ShotInterval() const { return shotInterval_; }

private:
    void Finish();
    float elapsed_ = 0.0f;
    // Starts at the same 0.2 that PlayerUnitLink::shotInterval returns by default, as recoilWait_
    // does for recoilSeconds.
    float shotInterval_ = 0.2f;
    float recoilWait_ = 0.2f;
    bool waitReload_ = false;
    bool waitSniper_ = false;
};

class PlayerSwapWeaponState final : public PlayerStateBase {
public:
    // Lies inside the longer kSeconds: 1.133 - 0.333 leaves 0.8 seconds after this mark.
    static constexpr float kSwapSeconds = 0.333f;
    static constexpr float kSeconds = 1.133f;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

private:
    void Finish();
    float elapsed_ = 0.0f;
    bool swapped_ = false;
};

class PlayerDeathState final : public PlayerStateBase {
public:
    static constexpr float kSeconds = 1.0f;
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;

private:
    void Finish();
    float elapsed_ = 0.0f;
    bool dying_ = false;
};

}  // namespace game
