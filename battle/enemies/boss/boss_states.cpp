/*
 * Drives the boss through its fight: an entrance flight, waits between attacks, two timed attacks,
 * death and a sideways fly-off. Apart from the two tweened flights, the states count time in
 * OnUpdate and end through Finish, which asks the unit for the next state. Both attacks fix their
 * target on entry through AimAtPlayerCover, and both they and the entrance end in CrouchEnter with
 * ShowWeakness. The entrance and attack states need OnInit first, because it fills the boss
 * pointer they work through.
 */
#include "battle/enemies/boss/boss_states.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/player/player_markers.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr const char* kBlendFloat = "AdMix";
constexpr float kTurnSeconds = 0.7f;
constexpr float kDegenerateLeg = 0.001f;

// The direction must not be zero, since it is normalised here; both callers check the length
// first. The left-handed look puts local +Z along the direction.
glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Snaps the rotation in one step, pitch included, and leaves it unchanged when the point
// practically coincides with the transform. TurnTo is the gradual counterpart.
void LookAtPoint(engine::Transform& t, const glm::vec3& point) {
    const glm::vec3 to = point - t.Position();
    if (glm::length(to) > 1e-5f) t.SetRotation(LookRotation(to));
}

// Turns the transform to face point over seconds, from its rotation now.
void TurnTo(engine::Transform& t, const glm::vec3& point, float seconds) {
    const glm::vec3 to = point - t.Position();
    if (glm::length(to) < 1e-5f) return;
    const glm::quat from = t.Rotation();
    const glm::quat look = LookRotation(to);
    engine::Transform* target = &t;
    // The lambda holds a raw pointer, so the handle passed last names the transform as the tween's
    // target. It is also what lets KillTarget in AimAtPlayerCover find a turn that is still
    // running.
    engine::Tweens().To(
        0.0f, 1.0f, seconds,
        [target, from, look](float k) { target->SetRotation(glm::slerp(from, look, k)); },
        engine::Handle<engine::Object>(&t));
}

// Gives null when the machine's owner is not a BossEnemyUnit, which is why the states test boss_
// before using it.
BossEnemyUnit* BossOf(FsmState<EnemyUnit>::Machine& fsm) {
    return dynamic_cast<BossEnemyUnit*>(&fsm.GetOwner());
}

}  // namespace

// --- entrance ----------------------------------------------------------------------------------------------

void BossEntranceState::OnInit(Machine& fsm) {
    EnemyMoveToCoverState::OnInit(fsm);
    boss_ = BossOf(fsm);
}

// With a last leg D of 10, a distance d of 4 gives 0.6, and a d of 15 gives -0.5, clamped to 0.
// The negated comparison also sends a NaN D to the 1.0 result.
float BossEntranceState::BlendFor(float d, float D) {
    if (!(D >= kDegenerateLeg)) return 1.0f;
    return std::clamp((D - d) / D, 0.0f, 1.0f);
}

void BossEntranceState::OnEnterOwner(EnemyUnit& /*owner*/) {
    if (boss_ == nullptr) return;
    BossEnemyUnit& boss = Boss();
    engine::Transform& t = boss.GetTransform();
    LookAtPoint(t, boss.Host()->Player().Position());
    // Cleared on every entry because OnLeave kills the flight only while this is false.
    finished_ = false;
    hasPath_ = false;
    blendDistance_ = 0.0f;
    EnemyCoverPoint* point = boss.PatrolLookPoint.Get();
    if (point != nullptr) {
        std::vector<glm::vec3> path;
        for (const auto& h : point->bossPath) {
            // Path points whose transform is gone are dropped, so the last leg is measured between
            // the last two that remain.
            if (const engine::Transform* p = h.Get()) path.push_back(p->Position());
        }
        const std::size_t n = path.size();
        if (n >= 2) {
            // For points at z 0, 30 and 40 the blend distance is 10, so the blend stays 0 until
            // the boss is within 10 units of the last point. Two coinciding end points leave
            // hasPath_ false.
            blendDistance_ = glm::distance(path[n - 2], path[n - 1]);
            pathEnd_ = path[n - 1];
            hasPath_ = blendDistance_ >= kDegenerateLeg;
        }
        if (!hasPath_)
            engine::Log::Warn(
                "boss: the cover point's flight path has fewer than 2 distinct end points; blend 1");
    } else {
        engine::Log::Warn("boss: no cover point to fly to; it settles where it is");
    }
    // The flight goes to the cover point itself; the path above only feeds the blend. Without a
    // cover point the same three legs run around the current position, so Finish is still reached.
    FlyToPoint(point != nullptr ? point->GetTransform().Position() : t.Position(), kFirstLeg);
}

void BossEntranceState::FlyToPoint(const glm::vec3& point, float seconds) {
    engine::Transform& t = Boss().GetTransform();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    engine::TweenManager& tweens = engine::Tweens();
    // For a point at height 10 the boss goes to 8 in 2 s, up to 12 in 1 s and settles at 10 after
    // another second.
    engine::Sequence flight = tweens.CreateSequence();
    flight.Append(tweens.MoveTo(t, point - kDip * up, seconds).SetEase(engine::Ease::InOutSine));
    flight.Append(tweens.MoveTo(t, point + kDip * up, kLeg)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(1, engine::LoopKind::Yoyo));
    flight.Append(tweens.MoveTo(t, point, kLeg).SetEase(engine::Ease::InOutSine));
    BossEntranceState* self = this;  // the state lives as long as the boss's machine, which owns the boss
    // Both callbacks test this handle before they touch self, because a state pointer alone cannot
    // show that the boss has been destroyed.
    engine::Handle<BossEnemyUnit> boss(&Boss());
    flight.OnUpdate([self, boss] {
        if (boss.Get() != nullptr) self->UpdateBlend();
    });
    flight.OnComplete([self, boss] {
        if (boss.Get() != nullptr) self->Finish();
    });
    flight_ = flight;
}

// Runs on each update of the flight, so the boss keeps facing the player as both move. The blend
// is measured to the path's last point, not to the point the flight aims at.
void BossEntranceState::UpdateBlend() {
    BossEnemyUnit& boss = Boss();
    LookAtPoint(boss.GetTransform(), boss.Host()->Player().Position());
    blend_ = hasPath_ ? BlendFor(glm::distance(boss.Position(), pathEnd_), blendDistance_) : 1.0f;
    boss.SetAnimFloat(kBlendFloat, blend_);
}

void BossEntranceState::Finish() {
    BossEnemyUnit& boss = Boss();
    engine::Log::Info("boss: in place, HP {}", static_cast<int>(boss.Data.MaxHp));
    boss.Host()->ShowBossHp();
    // Must be set before ChangeState: leaving the state with it still false would make OnLeave
    // kill the flight whose completion callback is running now.
    finished_ = true;
    boss.ChangeState(EnemyStateKind::CrouchEnter);
    boss.ShowWeakness();
}

// --- hover-wait --------------------------------------------------------------------------------------------

void BossHoverWaitState::OnEnterOwner(EnemyUnit& /*owner*/) {
    elapsed_ = 0.0f;
}

// Time adds up from zero on each entry, so the wait ends on the first tick at or past duration_,
// up to one tick late.
void BossHoverWaitState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += dt;
    if (elapsed_ >= duration_) Finish();
}

void BossHoverWaitState::Finish() {
    EnemyUnit& boss = Unit();
    boss.ChangeState(EnemyStateKind::Attack);
    // The turn starts after the state change because AimAtPlayerCover kills all tweens on this
    // transform when an attack is entered. Without a current cover point no turn is started here.
    if (PlayerCoverPoint* point = boss.Host()->Player().CurrentCoverPoint())
        TurnTo(boss.GetTransform(), point->GetTransform().Position(), kTurnSeconds);
}

// --- missile attack ----------------------------------------------------------------------------------------

namespace {

// The common entry of both attacks: target fixed at the start, the boss turns to it.
void AimAtPlayerCover(EnemyUnit& boss, glm::vec3& targetPosition,
                      engine::Handle<PlayerCoverPoint>& targetCover) {
    // The cover point may be null; then the player's own position becomes the target, the cover
    // handle stays empty and the boss does not turn.
    PlayerCoverPoint* point = boss.Host()->Player().CurrentCoverPoint();
    targetCover = point;
    targetPosition = point != nullptr ? point->GetTransform().Position() : boss.Host()->Player().Position();
    boss.TargetedCoverPoint = point;
    // Older tweens on the transform have to go before the new turn starts, or two of them would
    // write the rotation at once. Killing them after TurnTo would remove the new turn as well.
    engine::Tweens().KillTarget(boss.GetTransform());
    if (point != nullptr) TurnTo(boss.GetTransform(), targetPosition, kTurnSeconds);
}

}  // namespace

void BossMissileAttackState::OnInit(Machine& fsm) {
    EnemyAttackState::OnInit(fsm);
    boss_ = BossOf(fsm);
}

void BossMissileAttackState::OnEnterOwner(EnemyUnit& owner) {
    // The state object is reused for each missile attack, so the clock and both one-shot flags
    // must be reset here, or a second attack would neither warn nor fire.
    elapsed_ = 0.0f;
    fired_ = false;
    endTime_ = kEnd;
    fireTime_ = kFire;
    warnTime_ = kWarn;
    warned_ = false;
    AimAtPlayerCover(owner, targetPosition_, targetCover_);
}

void BossMissileAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    if (boss_ == nullptr) return;
    elapsed_ += dt;
    // The flags make each step happen once although its time test stays true. A long tick from 0.9
    // s to 3.1 s passes both tests, and the warning still comes before the shot.
    if (elapsed_ >= warnTime_ && !warned_) {
        boss_->ShowAttackWarning(kWarningSeconds);
        warned_ = true;
        // The cover point is looked up again through its handle, as it may have gone since entry;
        // targetPosition_ is a copy and stays usable.
        if (PlayerCoverPoint* point = targetCover_.Get()) boss_->Host()->Player().OnBossMissileThreat(*point);
    }
    if (elapsed_ >= fireTime_ && !fired_) {
        boss_->Shoot(targetPosition_, targetPosition_);
        fired_ = true;
        if (PlayerCoverPoint* point = targetCover_.Get()) boss_->Host()->ShowBombWarning(*point);
    }
    // Losing both pods ends the attack at any time, even before the warning or the shot.
    if (elapsed_ >= endTime_ || boss_->BothPodsDead()) Finish();
}

void BossMissileAttackState::Finish() {
    if (boss_ == nullptr) return;
    boss_->StopAttack();
    // Done on every way out, including an early end at which no bomb warning was shown.
    boss_->Host()->HideBombWarning();
    boss_->ChangeState(EnemyStateKind::CrouchEnter);
    boss_->ShowWeakness();
}

// --- gun attack --------------------------------------------------------------------------------------------

void BossGunAttackState::OnInit(Machine& fsm) {
    EnemyAttackState::OnInit(fsm);
    boss_ = BossOf(fsm);
}

void BossGunAttackState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    fired_ = false;
    // One random draw shifts the whole schedule, so the gaps between warning, shot and end stay
    // constant. If kWarningSeconds is 2, a draw of 1.4 warns at 1.4 s, fires at 3.9 s and ends at
    // 5.8 s.
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    warnTime_ = r;
    fireTime_ = r + kWarningSeconds + 0.5f;
    endTime_ = fireTime_ + kEndAfterFire;
    warned_ = false;
    AimAtPlayerCover(owner, targetPosition_, targetCover_);
}

void BossGunAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    if (boss_ == nullptr) return;
    elapsed_ += dt;
    if (elapsed_ >= warnTime_ && !warned_) {
        boss_->ShowGunWarning(kWarningSeconds);
        warned_ = true;
    }
    if (elapsed_ >= fireTime_ && !fired_) {
        boss_->ShootMachineGun(targetPosition_);
        fired_ = true;
    }
    // The gun is looked up on each tick; a missing or dead one ends the attack without waiting for
    // endTime_.
    const BossPart* gun = boss_->LowerGun.Get();
    if (elapsed_ >= endTime_ || gun == nullptr || gun->IsDead) Finish();
}

void BossGunAttackState::Finish() {
    if (boss_ == nullptr) return;
    boss_->StopAttack();
    boss_->ChangeState(EnemyStateKind::CrouchEnter);
    boss_->ShowWeakness();
}

// --- death -------------------------------------------------------------------------------------------------

void BossDeathState::OnEnterOwner(EnemyUnit& /*owner*/) {
    elapsed_ = 0.0f;
    animDone_ = false;
}

void BossDeathState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += dt;
    // AnimDone turns true at 0.667 s, ahead of the state's own end at 1 s. elapsed_ keeps growing
    // after that, so Finish runs on each later tick.
    if (elapsed_ >= kAnimSeconds) animDone_ = true;
    if (elapsed_ >= kSeconds) Finish();
}

void BossDeathState::Finish() {
    // Idle maps to no boss state: the machine stays here and asks again on every tick.
    Unit().ChangeState(EnemyStateKind::Idle);
}

// --- retreat -----------------------------------------------------------------------------------------------

void BossRetreatState::OnEnterOwner(EnemyUnit& owner) {
    engine::Transform& t = owner.GetTransform();
    // Has to come first: the forward and right directions and the yaw read below are all relative
    // to facing the player.
    LookAtPoint(t, owner.Host()->Player().Position());
    finished_ = false;
    const glm::vec3 p = t.Position();
    path_[0] = p + t.Forward();
    // The target is 8 units ahead and 100 to the left, fixed before the bank starts, so the roll
    // does not bend the course.
    path_[1] = p + 8.0f * t.Forward() - 100.0f * t.Right();
    const glm::vec3 euler = t.LocalEulerAngles();
    engine::TweenManager& tweens = engine::Tweens();
    // Keeps the yaw, levels the pitch to 0 and rolls to 25 degrees in 2 s, while the move goes on
    // for 8 s with a slow start.
    rotateTween_ = tweens.LocalRotateTo(t, glm::vec3(0.0f, euler.y, 25.0f), 2.0f);
    moveTween_ = tweens.MoveTo(t, path_[1], 8.0f).SetEase(engine::Ease::InQuad);
}

// Both tweens act on the boss's transform and would go on moving it under the next state if they
// were not killed.
void BossRetreatState::OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) {
    rotateTween_.Kill();
    moveTween_.Kill();
}

}  // namespace game
