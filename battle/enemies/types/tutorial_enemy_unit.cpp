#include "battle/enemies/types/tutorial_enemy_unit.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/enemies/enemy_notifications.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "core/framework/fsm_manager.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr int kHeadKillBuzzMs = 35;
constexpr int kFirstBattleStep = 1;
constexpr float kEntryBlendSeconds = 0.5f;

}  // namespace

void TutorialEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    MayShoot = false;
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->duration = kFlashSeconds;
}

void TutorialEnemyUnit::Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                             BodyPartKind part) {
    EnemyUnit::Hurt(attack, isHead, isCrit, hit, part);
}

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
    burst_.Cancel();
    EnemyUnit::Teardown();
}

void TutorialEnemyUnit::InitFsm() {
    if (Fsm == nullptr || Fsm->IsDestroyed()) {
        FsmManager* manager = Host() != nullptr ? Host()->EnemyFsmManager() : nullptr;
        if (manager == nullptr) {
            engine::Log::Error("enemies: no enemy state-machine manager; unit {} stays without a machine",
                               UnitId);
            return;
        }
        game::Fsm<EnemyUnit>::StateList states;
        states.push_back(std::make_unique<EnemyIdleState>());
        states.push_back(std::make_unique<TutorialEnemyMoveState>());
        states.push_back(std::make_unique<EnemyCrouchEnterState>());
        states.push_back(std::make_unique<EnemyCrouchInCoverState>());
        states.push_back(std::make_unique<EnemyStandInCoverState>());
        states.push_back(std::make_unique<TutorialEnemyAttackState>());
        states.push_back(std::make_unique<EnemyDeathState>());
        states.push_back(std::make_unique<EnemyPatrolWalkState>());
        states.push_back(std::make_unique<EnemyPatrolPauseState>());
        if (manager->Has(FsmKey)) manager->Destroy(FsmKey);
        Fsm = manager->Create(*static_cast<EnemyUnit*>(this), FsmKey, std::move(states));
        manager->Resume();
    }
    SetStateValue(EnemyStateKind::Idle);
    if (Fsm != nullptr) Fsm->Start<EnemyIdleState>(FsmKey);
}

void TutorialEnemyUnit::ChangeState(EnemyStateKind value) {
    SetStateValue(value);
    if (Fsm == nullptr || Fsm->IsDestroyed()) return;
    switch (value) {
        case EnemyStateKind::Idle:
            Fsm->ChangeState<EnemyIdleState>(FsmKey);
            break;
        case EnemyStateKind::MoveToCover:
            Fsm->ChangeState<TutorialEnemyMoveState>(FsmKey);
            break;
        case EnemyStateKind::CrouchEnter:
            Fsm->ChangeState<EnemyCrouchEnterState>(FsmKey);
            break;
        case EnemyStateKind::CrouchInCover:
            Fsm->ChangeState<EnemyCrouchInCoverState>(FsmKey);
            break;
        case EnemyStateKind::Attack:
            Fsm->ChangeState<TutorialEnemyAttackState>(FsmKey);
            break;
        case EnemyStateKind::StandInCover:
            Fsm->ChangeState<EnemyStandInCoverState>(FsmKey);
            break;
        case EnemyStateKind::Death:
            Fsm->ChangeState<EnemyDeathState>(FsmKey);
            break;
        case EnemyStateKind::PatrolWalk:
            Fsm->ChangeState<EnemyPatrolWalkState>(FsmKey);
            break;
        case EnemyStateKind::PatrolPause:
            Fsm->ChangeState<EnemyPatrolPauseState>(FsmKey);
            break;
        default:
            break;
    }
}

// --- move: to its own point, then straight to the attack --------------------------------------------------

void TutorialEnemyMoveState::OnEnter(Machine& /*fsm*/) {
    EnemyUnit& unit = Unit();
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
    unit.ChangeState(EnemyStateKind::Attack);
}

// --- attack: only the unit holding the turn runs its clock ------------------------------------------------

void TutorialEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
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
        if (glm::length(to) > 1e-5f)
            owner.GetTransform().SetRotation(
                glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (host.TutorialStep() == kFirstBattleStep) {
        // The first entry only raises the battle lesson; the clock keeps its last values.
        host.TriggerTutorialBattleLesson();
        return;
    }
    EnemyAttackState::OnEnterOwner(owner);
    const float r = EnemyUnit::RangeFloat(0.5f, 1.0f);
    warnTime_ = r;
    fireTime_ = r + kFireAfterWarn;
    endTime_ = fireTime_ + kEndAfterFire;
    host.PickTutorialShooter();
}

void TutorialEnemyAttackState::OnUpdate(Machine& fsm, float dt, float realDt) {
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
    unit.MayShoot = false;
    unit.Host()->PickTutorialShooter();
    unit.ChangeState(EnemyStateKind::Attack);
}

}  // namespace game
