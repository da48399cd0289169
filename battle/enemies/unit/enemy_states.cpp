/*
 * Runs the behaviour of an enemy as a set of states that hand over to one another through
 * EnemyUnit::ChangeState. An alerted enemy runs to a cover point, crouches or stands there for a
 * random time, then attacks or moves on; after an attack it decides again. Patrol states alternate
 * between walking and pausing until the player's first shot sends the unit to cover. Death plays
 * out on its own timer and ends in Idle. State objects are reused, so each entry method must reset
 * the timers and flags that its update relies on.
 */
#include "battle/enemies/unit/enemy_states.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/player/camera/camera_notifications.h"
#include "battle/player/player_markers.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"

namespace game {

namespace {

// Share of the remaining gap closed per second by Blend, before it is scaled by the tick.
constexpr float kBlendRate = 5.0f;
// An eased value never quite reaches its target, so Blend treats a gap this small as arrived and
// sets the exact value.
constexpr float kBlendClose = 0.1f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// --- shared decision ---------------------------------------------------------------------------------------

void EnemyStateBase::DecideAtCover() {
    EnemyUnit& unit = Unit();
    const float r = EnemyUnit::RangeFloat(0.0f, 100.0f);
    const float rate = unit.GetRunAwayRate(unit.CoverPoint());
    // The bar for attacking rises by 10 points per finished attack, so an enemy becomes more
    // likely to leave the longer it stays. With a rate of 30 and two attacks done, a roll of 50 or
    // more attacks and a lower one goes on to the next check.
    if (r >= rate + 10.0f * static_cast<float>(unit.AttackCycles)) {
        unit.ChangeState(EnemyStateKind::Attack);
        return;
    }
    // A second chance to stay: even after a roll that favours leaving, the difficulty service can
    // turn the move into an attack. AttackCycles is kept on this path, so the pressure to move
    // goes on building.
    if (unit.Host()->Services().ShouldDropCover(unit.CoverKindHistory, unit.ShotIntervals)) {
        unit.ChangeState(EnemyStateKind::Attack);
        return;
    }
    // The count belongs to one stay at cover, so it is cleared before the unit leaves.
    unit.AttackCycles = 0;
    unit.ChangeState(EnemyStateKind::MoveToCover);
}

// --- move to cover -----------------------------------------------------------------------------------------

void EnemyMoveToCoverState::OnEnter(Machine& /*fsm*/) {
    EnemyUnit& unit = Unit();
    IEnemyUnitHost& host = *unit.Host();
    // The move has to be assigned first; the lookup on the next line then returns the newly
    // assigned point and not the old one.
    host.MoveToNextCover(unit);
    EnemyCoverPoint* target = host.GetCoverOfUnit(unit.UnitId);
    // Stored even when null, so a target from an earlier entry can't survive in this reused
    // object.
    target_ = target;
    if (target == nullptr) return;
    const glm::vec3 position = target->GetTransform().Position();
    if (engine::NavAgent* agent = unit.NavAgent.Get()) {
        // Arrive and the death state leave the agent stopped, so it must be released before a new
        // destination can move it.
        agent->isStopped = false;
        agent->SetDestination(position);
    }
    unit.AddCoverType(target->kind);
    // The target is lifted to the unit's own height, so the turn stays level when cover lies above
    // or below.
    unit.TurnTowards(1.0f, unit.AtOwnHeight(position), 10.0f);
}

void EnemyMoveToCoverState::OnUpdate(Machine& /*fsm*/, float /*dt*/, float /*realDt*/) {
    EnemyCoverPoint* target = target_.Get();
    if (target == nullptr) return;  // no point in the map: stay put
    EnemyUnit& unit = Unit();
    engine::NavAgent* agent = unit.NavAgent.Get();
    // Without an agent both defaults hold, and arrival then depends on distance alone.
    float ratio = 0.0f;
    bool hasPath = false;
    if (agent != nullptr) {
        // A stopped or zero-speed agent reads as standing (no division by a vanishing speed).
        ratio = agent->speed > 0.001f ? glm::length(agent->Velocity()) / agent->speed : 0.0f;
        hasPath = agent->HasPath();
    }
    const float d = glm::distance(unit.Position(), unit.AtOwnHeight(target->GetTransform().Position()));
    // All three tests are needed: a unit may stand still while its path is pending, pass close to
    // the point while running, or lose its path far away. Only standing within 1 unit with no path
    // left counts as arrived.
    if (std::abs(ratio) < 0.01f && d < 1.0f && !hasPath) Arrive();
}

void EnemyMoveToCoverState::Arrive() {
    EnemyUnit& unit = Unit();
    EnemyCoverPoint* target = target_.Get();
    unit.IsRerouting = false;
    if (engine::NavAgent* agent = unit.NavAgent.Get()) agent->isStopped = true;
    if (target != nullptr) unit.OnArriveAtCover(*target);
}

// --- crouch and stand --------------------------------------------------------------------------------------

void EnemyCrouchEnterState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    const EnemyCoverPoint* point = owner.CoverPoint();
    // A unit without a cover point gets the left-hand pose, so the animator has a valid direction
    // either way.
    side_ = point != nullptr ? point->side : CoverSide::Left;
    owner.SetAnimFloat(EnemyUnit::kAnimDir, static_cast<float>(static_cast<int>(side_)));
}

void EnemyCrouchEnterState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += dt;
    if (elapsed_ >= duration_) Unit().ChangeState(EnemyStateKind::CrouchInCover);
}

void EnemyCrouchInCoverState::OnEnterOwner(EnemyUnit& /*owner*/) {
    elapsed_ = 0.0f;
    // A fresh roll on each entry gives 3.5 to 6.5 seconds, which keeps enemies that crouch
    // together from acting in step.
    duration_ = EnemyUnit::RangeFloat(0.0f, 3.0f) + kBaseSeconds;
}

void EnemyCrouchInCoverState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += dt;
    if (elapsed_ >= duration_) DecideAtCover();
}

void EnemyStandInCoverState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    duration_ = EnemyUnit::RangeFloat(0.0f, 3.0f) + kBaseSeconds;
    const EnemyCoverPoint* point = owner.CoverPoint();
    side_ = point != nullptr ? point->side : CoverSide::Left;
    owner.SetAnimFloat(EnemyUnit::kAnimDir, static_cast<float>(static_cast<int>(side_)));
}

void EnemyStandInCoverState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += dt;
    // DecideAtCover changes state, so it stays the last thing done in this tick.
    if (elapsed_ >= duration_) DecideAtCover();
}

// --- attack ------------------------------------------------------------------------------------------------

void EnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    fired_ = shootBlendDone_ = startBlendDone_ = warned_ = false;
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    // One roll shifts the whole timetable and keeps its gaps fixed. A roll of 1.4 warns at 1.4 s,
    // opens fire from 3.9 s and ends at 4.9 s, counted from the end of the start blend.
    warnTime_ = r;
    fireTime_ = r + kFireAfterWarn;
    endTime_ = r + kEndAfterWarn;
    // Fire-rate parameter values for the two poses: a crouched attack blends from 2 to 3, a
    // standing one from 0 to 1.
    shootSpeed_ = owner.IsCrouchedAttack ? 3.0f : 1.0f;
    startSpeed_ = owner.IsCrouchedAttack ? 2.0f : 0.0f;
    IEnemyPlayerSide& player = owner.Host()->Player();
    if (engine::Transform* hit = player.GetHitPoint()) {
        // The aim is fixed here and not refreshed in OnUpdate, so a player who moves after this
        // moment is shot at where they were.
        targetPosition_ = hit->Position();
        const glm::vec3 to = owner.AtOwnHeight(targetPosition_) - owner.Position();
        // Normalizing a near-zero vector would give an invalid rotation, so a unit directly above
        // or below the target keeps its facing.
        if (glm::length(to) > 1e-5f) {
            owner.GetTransform().SetRotation(
                glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    } else {
        // With no hit point, the unit aims one unit ahead of itself, so the later shot still has a
        // direction.
        targetPosition_ = owner.Position() + owner.GetTransform().Forward();
    }
    targetCover_ = player.CurrentCoverPoint();
    owner.TargetedCoverPoint = targetCover_;
}

bool EnemyAttackState::Blend(float speed, float dt) {
    EnemyUnit& unit = Unit();
    const float v = unit.GetAnimFloat(EnemyUnit::kFireRate);
    if (std::abs(speed - v) > kBlendClose) {
        // Each call closes 5 dt of the gap. From 2 to 3 with a 0.02 s tick the value goes 2.1,
        // 2.19 and so on; the gap is under 0.1 after 22 calls, and the next one snaps to 3 and
        // returns true.
        unit.SetAnimFloat(EnemyUnit::kFireRate, Lerp(v, speed, kBlendRate * dt));
        return false;
    }
    unit.SetAnimFloat(EnemyUnit::kFireRate, speed);
    return true;
}

void EnemyAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    if (!startBlendDone_) {
        startBlendDone_ = Blend(startSpeed_, dt);
        return;  // the attack's clock waits for the start pose
    }
    EnemyUnit& unit = Unit();
    elapsed_ += dt;
    // The flag makes the warning and the cover threat happen once per attack, although the time
    // test stays true from here on.
    if (elapsed_ >= warnTime_ && !warned_) {
        unit.ShowAttackWarning(kWarningSeconds);
        warned_ = true;
        if (PlayerCoverPoint* point = targetCover_.Get()) unit.Host()->Player().AddCoverThreat(*point, unit);
    }
    if (elapsed_ >= fireTime_ && !fired_ && !shootBlendDone_) {
        // Fire time only starts this second blend; the shot leaves when the blend completes, so it
        // comes a little after fireTime_.
        if (Blend(shootSpeed_, dt)) {
            shootBlendDone_ = true;
            Fire();
        }
    }
    // Finish runs on time alone, whether or not the shot has been fired, so nothing can hold the
    // unit in this state for good.
    if (elapsed_ >= endTime_) Finish();
}

void EnemyAttackState::Fire() {
    EnemyUnit& unit = Unit();
    unit.PlayAnim(EnemyUnit::kFireState);
    const PlayerCoverPoint* point = targetCover_.Get();
    // Passes both the cover's position and the aim point; if the player had no cover or it has
    // since gone, the aim point serves as both.
    unit.Shoot(point != nullptr ? point->GetTransform().Position() : targetPosition_, targetPosition_);
    fired_ = true;
    // The shot also rouses the nearest other enemy within AlertRange, which reacts as if it had
    // been hit.
    if (EnemyUnit* ally = unit.Host()->FindNearestEnemy(unit, unit.AlertRange)) ally->ReactToHit();
}

void EnemyAttackState::Finish() {
    EnemyUnit& unit = Unit();
    // Counted before the decisions below, so the attack just made already adds its 10 points to
    // the roll.
    unit.AttackCycles += 1;
    unit.StopAttack();
    const EnemyCoverPoint* point = unit.CoverPoint();
    // With no cover there is no kind to choose a pose from, so the unit goes looking for a point.
    if (point == nullptr) {
        unit.AttackCycles = 0;
        unit.ChangeState(EnemyStateKind::MoveToCover);
        return;
    }
    if (point->kind == CoverKind::Open) {
        const float r = EnemyUnit::RangeFloat(0.0f, 100.0f);
        const float rate = unit.GetRunAwayRate(point);
        unit.CoverSwitchCount = 0;
        // The same roll as in DecideAtCover, but made here because an open point has no crouch or
        // stand wait. With a rate of 30 after the first attack, 40 or more stays and attacks again
        // under the open kind.
        if (r >= rate + 10.0f * static_cast<float>(unit.AttackCycles)) {
            unit.ChangeStateByCoverKind(CoverKind::Open);
            unit.AddCoverType(CoverKind::Open);
        } else {
            unit.AttackCycles = 0;
            unit.ChangeState(EnemyStateKind::MoveToCover);
        }
        return;
    }
    // The unit already used a pose other than its point's own kind after the previous attack; it
    // may do that once, then it has to move.
    if (unit.CoverSwitchCount > 0) {
        unit.CoverSwitchCount = 0;
        unit.AttackCycles = 0;
        unit.ChangeState(EnemyStateKind::MoveToCover);
        return;
    }
    const int kind = unit.Host()->Services().DampCoverType(unit.CoverKindHistory, unit.ShotIntervals,
                                                           static_cast<int>(point->kind));
    // A kind changed by the difficulty service is remembered here, so the next Finish at this
    // point takes the branch above.
    if (kind != static_cast<int>(point->kind)) unit.CoverSwitchCount += 1;
    unit.ChangeStateByCoverKind(static_cast<CoverKind>(kind));
}

// --- death -------------------------------------------------------------------------------------------------

void EnemyDeathState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    // Stops the run first, so the body doesn't slide along its path while the death animation
    // plays.
    if (engine::NavAgent* agent = owner.NavAgent.Get()) agent->isStopped = true;
    animDone_ = false;
    owner.CrossFadeAnim(EnemyUnit::kDieState, 0.0f);
    glm::vec3 target = owner.Position() + owner.GetTransform().Forward();
    if (engine::Transform* hit = owner.Host()->Player().GetHitPoint())
        target = owner.AtOwnHeight(hit->Position());
    owner.TurnTowards(duration_, target, 50.0f);
}

void EnemyDeathState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    EnemyUnit& unit = Unit();
    elapsed_ += dt;
    // Fading waits for the animation and for the final kill shot to end, while the exit below
    // ignores both. With 2.5 s of animation in a 3 s state, the dissolve normally grows by about
    // 0.5.
    if (elapsed_ >= animSeconds_ && !unit.IsFinalKillShot()) {
        animDone_ = true;
        if (unit.IsShadowShown) unit.ShowShadow(false);
        if (unit.Dissolve <= 1.0f) unit.SetDissolve(unit.Dissolve + dt);
    }
    if (elapsed_ >= duration_) Finish();
}

void EnemyDeathState::Finish() {
    EnemyUnit& unit = Unit();
    // Switched off before the sights query below, so the aim colour is worked out with this enemy
    // already inactive.
    unit.GetGameObject().SetActive(false);
    IEnemyUnitHost& host = *unit.Host();
    host.Services().Notify(CameraNotification::BattleHudAimColor,
                           BodyValue(host.Player().HasEnemyInSights()));
    unit.ChangeState(EnemyStateKind::Idle);
}

void EnemyDeathState::OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) {
    EnemyUnit& unit = Unit();
    // Done on leaving rather than in Finish, so the ragdoll is also undone when the machine is
    // shut down midway.
    if (unit.RagdollEnabled) unit.DisableRagdoll();
}

// --- patrol ------------------------------------------------------------------------------------------------

void EnemyPatrolWalkState::OnEnterOwner(EnemyUnit& owner) {
    IEnemyUnitHost& host = *owner.Host();
    EnemyCoverPoint* home = host.GetCoverOfUnit(owner.UnitId);
    // A unit with no assigned cover patrols from where it stands, so home_ is usable in both
    // cases.
    home_ = home != nullptr ? home->GetTransform().Position() : owner.Position();
    if (home != nullptr) home->isPatrolTaken = true;
    // The look point is chosen once and kept on the unit, so later walks after a pause return to
    // the same place.
    if (owner.PatrolLookPoint.Get() == nullptr) {
        owner.PatrolLookPoint = host.Services().GetNearestPatrolHidePoint(owner.PositionKind, home_);
    }
    if (EnemyCoverPoint* look = owner.PatrolLookPoint.Get()) look->isPatrolTaken = true;
    // Keeps the unit from slowing near the end of a leg; Finish turns braking back on before the
    // other states use the agent.
    if (engine::NavAgent* agent = owner.NavAgent.Get()) agent->autoBraking = false;
    NextLeg();
    playerFired_ = false;
}

void EnemyPatrolWalkState::NextLeg() {
    EnemyUnit& unit = Unit();
    legs_ += 1;
    const EnemyCoverPoint* look = unit.PatrolLookPoint.Get();
    // The count is raised first, so odd legs go to the look point and even legs go home. Without a
    // look point, each leg leads home.
    legTarget_ = look == nullptr || legs_ % 2 == 0 ? home_ : look->GetTransform().Position();
    if (engine::NavAgent* agent = unit.NavAgent.Get()) {
        agent->isStopped = false;
        // Patrol walks at a third of normal speed, so whichever state ends the patrol has to
        // restore MoveSpeed.
        agent->speed = unit.MoveSpeed / 3.0f;
        agent->SetDestination(legTarget_);
    }
}

void EnemyPatrolWalkState::OnUpdate(Machine& /*fsm*/, float /*dt*/, float /*realDt*/) {
    EnemyUnit& unit = Unit();
    if (!playerFired_ && unit.Host()->PlayerHasShot()) {
        playerFired_ = true;
        Finish();
        return;
    }
    const engine::NavAgent* agent = unit.NavAgent.Get();
    const float remaining =
        agent != nullptr ? agent->RemainingDistance() : glm::distance(unit.Position(), legTarget_);
    if (remaining < 0.1f) Finish();
}

void EnemyPatrolWalkState::Finish() {
    EnemyUnit& unit = Unit();
    engine::NavAgent* agent = unit.NavAgent.Get();
    if (agent != nullptr) agent->autoBraking = true;
    // The flag tells the two endings apart: a shot restores full speed and sends the unit to
    // cover, while reaching the end of the leg stops it for a pause.
    if (playerFired_) {
        if (agent != nullptr) agent->speed = unit.MoveSpeed;
        unit.ChangeState(EnemyStateKind::MoveToCover);
        return;
    }
    if (agent != nullptr) agent->isStopped = true;
    unit.ChangeState(EnemyStateKind::PatrolPause);
}

void EnemyPatrolPauseState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    done_ = false;
    playerFired_ = false;
    duration_ = static_cast<float>(EnemyUnit::RangeInt(2, 6));
    // Both patrol points stay marked as taken during the pause, since the unit will walk between
    // them again.
    if (EnemyCoverPoint* home = owner.CoverPoint()) home->isPatrolTaken = true;
    if (EnemyCoverPoint* look = owner.PatrolLookPoint.Get()) look->isPatrolTaken = true;
}

void EnemyPatrolPauseState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    EnemyUnit& unit = Unit();
    if (!playerFired_ && unit.Host()->PlayerHasShot()) {
        playerFired_ = true;
        // The walk's reduced speed is still set on the agent during a pause, so it is restored
        // here before the run to cover.
        if (engine::NavAgent* agent = unit.NavAgent.Get()) agent->speed = unit.MoveSpeed;
        unit.ChangeState(EnemyStateKind::MoveToCover);
        // Leaving at once keeps the pause timer from asking for another walk in the same tick.
        return;
    }
    if (done_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        done_ = true;
        unit.ChangeState(EnemyStateKind::PatrolWalk);
    }
}

}  // namespace game
