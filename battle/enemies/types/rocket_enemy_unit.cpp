/*
 * Fires one rocket per attack under the battle-wide one-bomb gate. The attack state takes the gate
 * when it shows the warning, Shoot starts a named timer, and the timer launches the rocket from
 * the muzzle. Two flags record who must return the gate: IsShotPending from the warning to the
 * shot, launchPending_ from the shot to the launch. Code that cuts an attack short has to look at
 * them before touching the gate, because the gate itself does not tell which unit took it.
 */
#include "battle/enemies/types/rocket_enemy_unit.h"

#include <cmath>
#include "battle/enemies/unit/type_fsm.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/enemies/boss/boss_missile.h"
#include "battle/player/player_markers.h"
#include "core/data/battle_timer_names.h"
#include "engine/core/log.h"

namespace game {

namespace {

constexpr float kBlendClose = 0.1f;
constexpr float kBlendRate = 3.0f;

}  // namespace

// The unit id makes the name differ per unit, so cancelling it in OnDeath does not stop another
// soldier's launch.
std::string RocketEnemyUnit::LaunchTimerName() const {
    return std::string(BattleTimerNames::RocketShot1) + "_" + UnitId;
}

void RocketEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    IsShotPending = false;
    IsLoaded = false;
    launchPending_ = false;
}

// Does nothing when the gate is already free. It cannot tell whose shot holds the gate, so a
// caller must know that it is this unit's.
void RocketEnemyUnit::GiveGateBack() {
    IEnemyUnitHost* host = Host();
    if (host == nullptr || host->CanThrowBomb()) return;
    host->SetCanThrowBomb(true);
    host->HideBombWarning();
}

void RocketEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    // A shot announced or fired but not yet launched would hold the gate for the rest of the battle.
    if (IsShotPending || launchPending_) GiveGateBack();
    // Cleared before the base call, so that a state change made during it would not find a pending
    // shot and release the gate a second time.
    IsShotPending = false;
    IsLoaded = false;
    EnemyUnit::OnDeath(isHead, hit);
    Services().CancelNamedTimer(LaunchTimerName());
    // Cleared along with the timer; the timer's callback tests this flag too and launches nothing
    // once it is false.
    launchPending_ = false;
}

void RocketEnemyUnit::ShowAttackWarning(float delay) {
    // Set even when there is no anchor to show the marker on.
    IsAttacking = true;
    if (engine::Transform* anchor = OverlayAnchor.Get())
        Services().ShowAttackWarning(*anchor, delay, EnemyAttackKind::Rocket);
}

void RocketEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& /*target*/) {
    // Responsibility for the gate passes from this flag to launchPending_. From here on a change
    // of state no longer calls the rocket off; only death does.
    IsShotPending = false;
    Services().PlayNamedOneShot(kShotSound);
    launchPending_ = true;
    engine::Handle<EnemyUnit> self(this);
    // The cover point is captured by value, so the target stays as it was at the shot, while the
    // muzzle is read when the timer fires and the rocket leaves from wherever it is by then.
    Services().AddNamedTimer(LaunchTimerName(), kLaunchDelay, [self, coverPointPosition] {
        auto* unit = static_cast<RocketEnemyUnit*>(self.Get());
        if (unit == nullptr || !unit->launchPending_) return;  // dropped by the soldier's death
        unit->launchPending_ = false;
        const engine::Transform* muzzle = unit->Muzzle.Get();
        const glm::vec3 position = muzzle != nullptr ? muzzle->Position() : unit->Position();
        const glm::quat rotation = muzzle != nullptr ? muzzle->Rotation() : unit->GetTransform().Rotation();
        unit->LaunchRocket(coverPointPosition, rotation, position);
    });
}

void RocketEnemyUnit::LaunchRocket(const glm::vec3& target, const glm::quat& rotation,
                                   const glm::vec3& position) {
    engine::GameObject* object = HostRef().GetMissile();
    BossMissile* rocket = object != nullptr ? object->GetComponent<BossMissile>() : nullptr;
    if (rocket == nullptr) {
        // No rocket to fire: the gate must not stay taken for the rest of the battle.
        engine::Log::Warn("enemies: unit {} has no rocket to fire; the shot is dropped", UnitId);
        GiveGateBack();
        return;
    }
    engine::Transform& t = rocket->GetTransform();
    t.ResetLocal();
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.SetLocalScale(glm::vec3(0.5f));
    // The rocket can outlive the soldier; an empty handle then means that the hit does no damage.
    engine::Handle<EnemyUnit> self(this);
    std::function<void()> onHit = [self] {
        if (EnemyUnit* unit = self.Get()) unit->DamagePlayer();
    };
    // Middle point of the three-point flight path, 1 to 3 units ahead of the muzzle with a random
    // shift to the side and upward, so paths differ from shot to shot. It uses the rocket's axes
    // and so needs the rotation set above.
    const glm::vec3 bend = position + t.Forward() * RangeFloat(1.0f, 3.0f) +
                           t.Right() * RangeFloat(-1.0f, 1.0f) + t.Up() * RangeFloat(0.0f, 1.0f);
    rocket->CoverDamage =
        Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
    // After a successful launch this method leaves the gate taken, since the rocket is now on its
    // way.
    rocket->Launch(std::move(onHit), target, {position, bend, target}, kStartScale, kEndScale, true,
                   kFlightSeconds);
}

void RocketEnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.Attack, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    if (PlayerSide().TakeDamage(damage, UnitId, true, true))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void RocketEnemyUnit::InitFsm() {
    InitTypeFsm<EnemyMoveToCoverState, RocketEnemyAttackState, EnemyDeathState>(*this,
                                                                                EnemyStateKind::PatrolWalk);
}

void RocketEnemyUnit::ChangeState(EnemyStateKind value) {
    // Covers a shot that was announced but not fired. After Shoot the flag is false, so the
    // ordinary end of an attack leaves the gate to the rocket in flight.
    if (IsShotPending && Host() != nullptr && !Host()->CanThrowBomb()) {
        Host()->SetCanThrowBomb(true);
        Host()->HideBombWarning();
        StopAttack();
    }
    IsShotPending = false;
    SetStateValue(value);
    ChangeTypeState<EnemyMoveToCoverState, RocketEnemyAttackState, EnemyDeathState>(*this, value);
}

// --- the attack: reload, warning, shoot animation, shot ---------------------------------------------------

void RocketEnemyAttackState::SetReload(bool on) {
    EnemyUnit& unit = Unit();
    if (engine::Animator* a = unit.Animator.Get()) a->SetBool(kReload, on);
    if (engine::Animator* a = unit.SecondAnimator.Get()) a->SetBool(kReload, on);
}

// The times build on one another from a random start: warning, shoot animation, shot, end. The
// target and the cover point are fixed here and not followed afterwards.
void RocketEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    auto& unit = static_cast<RocketEnemyUnit&>(owner);
    elapsed_ = 0.0f;
    shootAnimPlayed_ = shootBlendDone_ = startBlendDone_ = fired_ = false;
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    warnTime_ = r;
    shootAnimTime_ = r + kShootAnimAfterWarn;
    startSpeed_ = 0.0f;
    shootSpeed_ = 1.0f;
    fireTime_ = shootAnimTime_ + kFireAfterShootAnim;
    reloadEnded_ = false;
    // A unit stays loaded until it has fired, so an attack abandoned at the gate is followed by
    // one that skips the reload.
    if (unit.IsLoaded) {
        reloadStarted_ = true;
    } else {
        reloadElapsed_ = 0.0f;
        reloadStarted_ = false;
        SetReload(true);
        unit.IsLoaded = true;
    }
    endTime_ = fireTime_ + kEndAfterFire;
    IEnemyPlayerSide& player = unit.Host()->Player();
    targetPosition_ = player.GetHitPoint() != nullptr ? player.GetHitPoint()->Position() : unit.Position();
    const glm::vec3 to = unit.AtOwnHeight(targetPosition_) - unit.Position();
    if (glm::length(to) > 1e-5f)
        unit.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
    warned_ = false;
    targetCover_ = player.CurrentCoverPoint();
    unit.TargetedCoverPoint = targetCover_;
}

void RocketEnemyAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    auto& unit = static_cast<RocketEnemyUnit&>(Unit());
    IEnemyUnitHost& host = *unit.Host();
    reloadElapsed_ += dt;
    // Holds back only the first update after loading begins. From then on the reload timer runs
    // alongside the blend and the attack clock, and the block below ends the reload animation
    // once.
    if (reloadElapsed_ < kReloadSeconds && !reloadStarted_) {
        reloadStarted_ = true;
        return;
    }
    if (reloadElapsed_ >= kReloadSeconds && !reloadEnded_) {
        SetReload(false);
        reloadEnded_ = true;
    }
    const float k = kBlendRate * dt;
    if (!startBlendDone_) {
        const float v = unit.GetAnimFloat(EnemyUnit::kFireRate);
        if (std::abs(startSpeed_ - v) > kBlendClose) {
            unit.SetAnimFloat(EnemyUnit::kFireRate, v + (startSpeed_ - v) * k);
        } else {
            unit.SetAnimFloat(EnemyUnit::kFireRate, startSpeed_);
            startBlendDone_ = true;
        }
        // elapsed_ stands still until the start pose is reached, so the blend time is added in
        // front of the warning.
        return;
    }
    elapsed_ += dt;
    if (elapsed_ >= warnTime_ && !warned_) {
        PlayerCoverPoint* target = targetCover_.Get();
        // The gate is tested at the warning and not on entry, because another unit may have taken
        // it in between. IsShotPending is still false at this point, so leaving the state does not
        // release that other unit's gate.
        if (!host.CanThrowBomb() || target == nullptr) {
            Finish();  // a bomb or rocket is already on its way (or the player has no cover to aim at)
            return;
        }
        // Set together with taking the gate, so that death or a change of state from here on knows
        // to give it back.
        unit.IsShotPending = true;
        host.SetCanThrowBomb(false);
        unit.ShowAttackWarning(kWarningSeconds);
        host.ShowBombWarning(*target);
        warned_ = true;
        host.Player().OnGrenadeThreat(*target);
    }
    // The fire animation waits until the blend is within 0.1 of its goal. From 0 to 1 with 0.02 s
    // frames, each frame closes 6 percent, which takes 38 frames or about 0.76 s.
    if (elapsed_ >= shootAnimTime_ && !shootAnimPlayed_ && !shootBlendDone_) {
        const float v = unit.GetAnimFloat(EnemyUnit::kFireRate);
        if (std::abs(shootSpeed_ - v) > kBlendClose) {
            unit.SetAnimFloat(EnemyUnit::kFireRate, v + (shootSpeed_ - v) * k);
        } else {
            unit.SetAnimFloat(EnemyUnit::kFireRate, shootSpeed_);
            shootBlendDone_ = true;
            unit.PlayAnim(EnemyUnit::kFireState);
            shootAnimPlayed_ = true;
            // The nearest ally within AlertRange reacts as if it had been hit itself; a medic, for
            // instance, may go looking for a patient.
            if (EnemyUnit* ally = host.FindNearestEnemy(unit, unit.AlertRange)) ally->ReactToHit();
        }
    }
    // Depends on the clock alone, so the shot is fired even if the blend above has not finished.
    if (elapsed_ >= fireTime_ && !fired_) {
        fired_ = true;
        const PlayerCoverPoint* point = targetCover_.Get();
        // Aims at the cover point noted on entry, wherever the player is now; if that point no
        // longer exists, the stored hit position takes its place.
        unit.Shoot(point != nullptr ? point->GetTransform().Position() : targetPosition_, targetPosition_);
        unit.IsLoaded = false;
    }
    if (elapsed_ >= endTime_) Finish();
}

}  // namespace game
