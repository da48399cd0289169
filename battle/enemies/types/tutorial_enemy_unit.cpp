/*
 * Runs the practice enemy, which walks to a cover point it already has, attacks from there and
 * repeats the attack until it dies. Several such units share one turn: the host picks a shooter,
 * MayShoot marks the holder, and the attack state's clock stands still without it. When the
 * burst's time is over the state gives up the turn, asks the host for the next shooter and enters
 * the attack again. Shots pass through the slow burst and return to FireBullet.
 */
#include "battle/enemies/types/tutorial_enemy_unit.h"

#include <glm/gtc/quaternion.hpp>
#include "battle/enemies/unit/type_fsm.h"

#include "battle/enemies/enemy_notifications.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr int kHeadKillBuzzMs = 35;
// While the host's tutorial step has this value, entering the attack raises the lesson and starts
// no shot.
constexpr int kFirstBattleStep = 1;
constexpr float kEntryBlendSeconds = 0.5f;

}  // namespace

void TutorialEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    // A reused unit must not begin with a turn left from its last life; it waits until it is given
    // one.
    MayShoot = false;
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->duration = kFlashSeconds;
}

void TutorialEnemyUnit::Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                             BodyPartKind part) {
    EnemyUnit::Hurt(attack, isHead, isCrit, hit, part);
}

// Does the whole death itself without calling the base version, so a step added to the base death
// does not reach this unit.
void TutorialEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    IEnemyUnitHost& host = *Host();
    IEnemyBattleServices& services = host.Services();
    SetWeaponPhysics(true);
    if (isHead) {
        host.AddHeadKill();
        services.Notify(EnemyNotification::BattleHudHeadshot, BodyValue::None());
        services.MediumImpactFor(kHeadKillBuzzMs);
        PlayHeadBlood(hit);
    }
    ChangeState(EnemyStateKind::Death);
    Data.AddDeathHit();
    Data.IsDead = true;
    host.OnTutorialEnemyDeath(*this);
    services.RecycleOffscreenIndicator(UnitId);
    if (engine::Transform* anchor = OverlayAnchor.Get()) services.RecycleEnemyBar(*anchor);
    StopAttack();
    host.PlayKillCombo(isHead);  // at once: no kill-shot delay in the practice battle
    // Ends the healing from both sides: the healer stops its cure and this unit drops its own
    // healed mark.
    if (Healer != nullptr) Healer->StopCure();
    SetBeingHealed(false);
}

void TutorialEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) {
    burst_.Fire(*this, coverPointPosition, target);
}

void TutorialEnemyUnit::FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                                   const std::shared_ptr<std::vector<float>>& spread, int index) {
    EnemyUnit::FireBullet(coverPointPosition, target, hit, spread, index);
}

void TutorialEnemyUnit::Teardown() {
    // Cancels the burst first, so no delayed bullet fires from a unit that has been torn down.
    burst_.Cancel();
    EnemyUnit::Teardown();
}

void TutorialEnemyUnit::InitFsm() {
    InitTypeFsm<TutorialEnemyMoveState, TutorialEnemyAttackState, EnemyDeathState>(*this,
                                                                                   EnemyStateKind::Idle);
}

void TutorialEnemyUnit::ChangeState(EnemyStateKind value) {
    SetStateValue(value);
    ChangeTypeState<TutorialEnemyMoveState, TutorialEnemyAttackState, EnemyDeathState>(*this, value);
}

// --- move: to its own point, then straight to the attack --------------------------------------------------

void TutorialEnemyMoveState::OnEnter(Machine& /*fsm*/) {
    EnemyUnit& unit = Unit();
    // The host is asked only for the cover this unit already holds, never for a new one. Without
    // one the unit gets no destination.
    EnemyCoverPoint* target = unit.Host()->GetCoverOfUnit(unit.UnitId);
    target_ = target;
    if (target == nullptr) return;
    if (engine::NavAgent* agent = unit.NavAgent.Get()) {
        agent->isStopped = false;
        agent->SetDestination(target->GetTransform().Position());
    }
    unit.AddCoverType(target->kind);
}

void TutorialEnemyMoveState::Arrive() {
    EnemyUnit& unit = Unit();
    unit.IsRerouting = false;
    if (engine::NavAgent* agent = unit.NavAgent.Get()) agent->isStopped = true;
    // Comes last because it leaves this state; the agent is already stopped by then, so the unit
    // attacks standing still.
    unit.ChangeState(EnemyStateKind::Attack);
}

// --- attack: only the unit holding the turn runs its clock ------------------------------------------------

void TutorialEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    // The attack state follows itself after each burst, so a blend from the previous entry may
    // still be running and would fight the new one over the same value.
    entryTween_.Kill();
    engine::Handle<EnemyUnit> self(&owner);
    entryTween_ = engine::Tweens()
                      .To(owner.GetAnimFloat(EnemyUnit::kFireRate), 0.0f, kEntryBlendSeconds,
                          [self](float v) {
                              if (EnemyUnit* u = self.Get()) u->SetAnimFloat(EnemyUnit::kFireRate, v);
                          })
                      .OnComplete([this] { entryTween_ = {}; });
    IEnemyUnitHost& host = *owner.Host();
    if (engine::Transform* hit = host.Player().GetHitPoint()) {
        const glm::vec3 to = owner.AtOwnHeight(hit->Position()) - owner.Position();
        // A unit standing on the target point keeps its rotation, because a zero vector has no
        // direction.
        if (glm::length(to) > 1e-5f)
            owner.GetTransform().SetRotation(
                glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (host.TutorialStep() == kFirstBattleStep) {
        // The first entry only raises the battle lesson; the clock keeps its last values.
        host.TriggerTutorialBattleLesson();
        // Leaves before the base entry and the shooter pick, so this entry hands out no turn.
        return;
    }
    EnemyAttackState::OnEnterOwner(owner);
    const float r = EnemyUnit::RangeFloat(0.5f, 1.0f);
    // Replaces the warning time after the base entry has run. With r at 0.75 the warning comes at
    // 0.75 s, the shot follows by the fixed delay and the end 1.3 s after the shot, all counted on
    // a clock that moves only during the unit's turn.
    warnTime_ = r;
    fireTime_ = r + kFireAfterWarn;
    endTime_ = fireTime_ + kEndAfterFire;
    host.PickTutorialShooter();
}

void TutorialEnemyAttackState::OnUpdate(Machine& fsm, float dt, float realDt) {
    // Skipping the base update holds the clock, so a waiting unit keeps its place in the attack
    // and goes on from there when its turn comes.
    if (!static_cast<TutorialEnemyUnit&>(Unit()).MayShoot) return;
    EnemyAttackState::OnUpdate(fsm, dt, realDt);
}

void TutorialEnemyAttackState::OnLeave(Machine& fsm, bool isShutdown) {
    entryTween_.Kill();
    entryTween_ = {};
    EnemyAttackState::OnLeave(fsm, isShutdown);
}

void TutorialEnemyAttackState::FinishTutorialShot() {
    auto& unit = static_cast<TutorialEnemyUnit&>(Unit());
    unit.AttackCycles += 1;
    unit.StopAttack();
    // The turn is given up before the pick, so that the host chooses with no turn held here and
    // may give it straight back. The new entry leaves the flag alone, so a turn won here survives
    // the state change below.
    unit.MayShoot = false;
    unit.Host()->PickTutorialShooter();
    unit.ChangeState(EnemyStateKind::Attack);
}

}  // namespace game
