/*
 * Drives a unit that alternates between healing allies and shooting, with HealTarget as the switch
 * between the two. The move state fills HealTarget or, finding nobody, heads for cover; the action
 * state reads it once on entry to choose healing or gunfire. A finished or broken-off heal goes
 * back to the move state, which keeps a patient that is still set and otherwise searches again.
 * Dropping a patient therefore has to go through ResetCureTarget, which also clears the patient's
 * own flag.
 */
#include "battle/enemies/types/medic_enemy_unit.h"

#include <cmath>
#include "battle/enemies/unit/type_fsm.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/player/player_markers.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"

namespace game {

namespace {

// Share of the remaining distance closed per second, so the blend slows down as it nears its goal.
// From 0 to 2 at 0.02 s a frame, each frame closes 10 percent, and about 0.6 s pass before the
// rest is within kBlendClose.
constexpr float kBlendRate = 5.0f;
constexpr float kBlendClose = 0.1f;
constexpr float kHealSpotRange = 1.0f;

// Keeps the old rotation when the point coincides with the unit, since a zero vector cannot be
// normalised.
void LookAt(EnemyUnit& unit, const glm::vec3& point) {
    const glm::vec3 to = point - unit.Position();
    if (glm::length(to) > 1e-5f)
        unit.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

// HealTarget is not copied, so a clone starts without a patient and two medics never share one
// through cloning.
MedicEnemyUnit::MedicEnemyUnit(const MedicEnemyUnit& other) : ComponentBase(other), Weapon(other.Weapon) {}

void MedicEnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    EnemyUnit::ReadProperties(props, ctx);
    if (const auto it = props.find("weapon"); it != props.end() && it->is_string())
        Weapon = ctx.ResolveObject(it->get<std::string>());
}

void MedicEnemyUnit::RemapReferences(const engine::CloneMap& map) {
    EnemyUnit::RemapReferences(map);
    map.Remap(Weapon);
}

void MedicEnemyUnit::ShowWeapon(bool show) {
    if (engine::GameObject* w = Weapon.Get(); w != nullptr && w->ActiveSelf() != show) w->SetActive(show);
}

void MedicEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    ShowWeapon(true);
    ResetCureTarget();
}

// The patient's flag is cleared while the handle still reaches it; the other way round the patient
// would stay marked as being healed.
void MedicEnemyUnit::ResetCureTarget() {
    if (EnemyUnit* patient = HealTarget.Get()) patient->SetBeingHealed(false);
    HealTarget = nullptr;
    StopAttack();
}

// The patient is dropped before the state change because the move state's OnEnter reuses a
// HealTarget that is still set.
void MedicEnemyUnit::StopCure() {
    ResetCureTarget();
    ChangeState(EnemyStateKind::MoveToCover);
}

void MedicEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    EnemyUnit::OnDeath(isHead, hit);
    ResetCureTarget();
}

// Replaces the base reaction instead of extending it, so the base class's response to a hit does
// not run for a medic.
void MedicEnemyUnit::ReactToHit() {
    TryTriggerCure();
}

void MedicEnemyUnit::TryTriggerCure() {
    if (HealTarget.Get() != nullptr || Data.IsDead || InAnimTransition()) return;
    if (StateValue == EnemyStateKind::MoveToCover) return;
    // The search itself happens in the move state's OnEnter. If nobody is wounded, the same change
    // sends the medic to its next cover.
    ChangeState(EnemyStateKind::MoveToCover);
}

// The marker's kind depends on HealTarget at the time of the call, so a heal has to be announced
// before the patient is dropped.
void MedicEnemyUnit::ShowAttackWarning(float delay) {
    if (engine::Transform* anchor = OverlayAnchor.Get()) {
        Services().ShowAttackWarning(
            *anchor, delay, HealTarget.Get() != nullptr ? EnemyAttackKind::Heal : EnemyAttackKind::Gunfire);
    }
}

void MedicEnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.Attack, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    if (PlayerSide().TakeDamage(damage, UnitId, false, false))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void MedicEnemyUnit::InitFsm() {
    InitTypeFsm<MedicEnemyMoveState, MedicEnemyActionState, EnemyDeathState>(*this, EnemyStateKind::Idle);
}

void MedicEnemyUnit::ChangeState(EnemyStateKind value) {
    SetStateValue(value);
    ChangeTypeState<MedicEnemyMoveState, MedicEnemyActionState, EnemyDeathState>(*this, value);
}

// --- move: to a patient's side, or to the next cover -----------------------------------------------------

void MedicEnemyMoveState::OnEnter(Machine& /*fsm*/) {
    auto& medic = static_cast<MedicEnemyUnit&>(Unit());
    IEnemyUnitHost& host = *medic.Host();
    movingToHeal_ = false;
    target_ = nullptr;
    EnemyUnit* patient = medic.HealTarget.Get();
    // A patient kept from before is followed again without a new search. This is how a medic
    // catches up with one that walked away during the heal.
    if (patient == nullptr) {
        patient = host.FindWoundedToHeal(medic);
        if (patient != nullptr) medic.HealTarget = patient;
    }
    engine::NavAgent* agent = medic.NavAgent.Get();
    if (patient == nullptr) {
        host.MoveToNextCover(medic);
        // The host assigns the cover in the call above and the result is read back here. Without a
        // cover target_ stays empty, and OnUpdate then does nothing.
        EnemyCoverPoint* point = host.GetCoverOfUnit(medic.UnitId);
        target_ = point;
        if (point == nullptr) return;
        destination_ = point->GetTransform().Position();
        if (agent != nullptr) {
            agent->isStopped = false;
            agent->SetDestination(destination_);
        }
        medic.AddCoverType(point->kind);
        medic.TurnTowards(1.0f, medic.AtOwnHeight(destination_), 10.0f);
        return;
    }
    movingToHeal_ = true;
    patient->SetBeingHealed(true);
    // Links the patient back to its medic, so that the link runs both ways from the moment the
    // walk starts.
    patient->Healer = &medic;
    const glm::vec3 right = patient->GetTransform().Right();
    destination_ = patient->Position() + right;
    // For an upright patient right.y is 0, which leaves the goal at the medic's own height.
    destination_.y = medic.Position().y + right.y;
    if (agent != nullptr) {
        agent->isStopped = false;
        agent->SetDestination(destination_);
    }
    LookAt(medic, destination_);
}

void MedicEnemyMoveState::OnUpdate(Machine& /*fsm*/, float /*dt*/, float /*realDt*/) {
    if (!movingToHeal_ && target_.Get() == nullptr) return;
    EnemyUnit& unit = Unit();
    engine::NavAgent* agent = unit.NavAgent.Get();
    float ratio = 0.0f;
    bool hasPath = false;
    if (agent != nullptr) {
        ratio = agent->speed > 0.001f ? glm::length(agent->Velocity()) / agent->speed : 0.0f;
        hasPath = agent->HasPath();
    }
    const float d = glm::distance(unit.Position(), unit.AtOwnHeight(destination_));
    // Standing still is not enough, because an agent that has just received its goal is also slow;
    // it must be near the goal and have no path left as well. Without an agent, ratio and hasPath
    // keep their defaults and only the distance counts.
    if (std::abs(ratio) < 0.01f && d < 1.0f && !hasPath) Arrive();
}

void MedicEnemyMoveState::Arrive() {
    EnemyUnit& unit = Unit();
    unit.IsRerouting = false;
    if (engine::NavAgent* agent = unit.NavAgent.Get()) agent->isStopped = true;
    if (movingToHeal_) {
        // HealTarget is still set here, so the action state entered next starts in heal mode.
        unit.ChangeState(EnemyStateKind::Attack);
    } else if (EnemyCoverPoint* point = target_.Get()) {
        unit.OnArriveAtCover(*point);
    }
}

// --- action: heal the patient, or shoot ------------------------------------------------------------------

glm::vec3 MedicEnemyActionState::HealSpot(const EnemyUnit& patient) const {
    const glm::vec3 spot = patient.Position() + patient.GetTransform().Right();
    return Unit().AtOwnHeight(spot);
}

void MedicEnemyActionState::OnEnter(Machine& /*fsm*/) {
    auto& medic = static_cast<MedicEnemyUnit&>(Unit());
    actionElapsed_ = 0.0f;
    actionWarned_ = done_ = false;
    blendDone_ = false;
    healing_ = false;
    actionFired_ = false;
    tickTimer_ = 0.0f;
    EnemyUnit* patient = medic.HealTarget.Get();
    // Decided once per action and before the early Finish below, which reads it to choose the way
    // out.
    healMode_ = patient != nullptr;
    if (healMode_) {
        // Too far away to heal: Finish leads back to the move state with the patient still set,
        // and the medic walks up to it again.
        if (glm::distance(medic.Position(), HealSpot(*patient)) >= kHealSpotRange) {
            Finish();
            return;
        }
        blendSpeed_ = 2.0f;
        medic.ShowWeapon(false);
        healedSoFar_ = 0.0f;
        // With MaxHp 200 and a skill value of 0.3 the total is 60, given as 30 ticks of 2.
        healTotal_ = patient->Data.MaxHp * medic.Data.GetSkillValue();
        healPerTick_ = healTotal_ / static_cast<float>(kTicks);
        const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
        actionWarn_ = r;
        // The heal window lasts 3.5 s for 30 ticks of 0.1 s; the extra half second makes room for
        // ticks that run long. With r = 1 the warning comes at 1, the heal ends at 4.5 and the
        // action at 5. In shooting mode the same field holds the moment of the shot.
        healEndOrFire_ = r + kHealSeconds + 0.5f;
        actionEnd_ = healEndOrFire_ + 0.5f;
        LookAt(medic, medic.AtOwnHeight(patient->Position()));
        return;
    }
    blendSpeed_ = 0.0f;
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    actionWarn_ = r;
    healEndOrFire_ = r + kFireAfterWarn;
    actionEnd_ = healEndOrFire_ + 0.5f;
    IEnemyPlayerSide& player = medic.Host()->Player();
    target_ = player.GetHitPoint() != nullptr ? player.GetHitPoint()->Position() : medic.Position();
    medic.ShowWeapon(true);
    LookAt(medic, medic.AtOwnHeight(target_));
    targetCover_ = player.CurrentCoverPoint();
    medic.TargetedCoverPoint = targetCover_;
}

void MedicEnemyActionState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    EnemyUnit& unit = Unit();
    if (!blendDone_) {
        const float v = unit.GetAnimFloat(EnemyUnit::kFireRate);
        // The action clock does not run until the pose has blended in, so the blend time comes on
        // top of the times set on entry.
        if (std::abs(blendSpeed_ - v) > kBlendClose) {
            unit.SetAnimFloat(EnemyUnit::kFireRate, v + (blendSpeed_ - v) * kBlendRate * dt);
            return;
        }
        unit.SetAnimFloat(EnemyUnit::kFireRate, blendSpeed_);
        blendDone_ = true;
        return;
    }
    if (healMode_)
        UpdateCure(dt);
    else
        UpdateAttack(dt);
}

void MedicEnemyActionState::UpdateAttack(float dt) {
    auto& medic = static_cast<MedicEnemyUnit&>(Unit());
    actionElapsed_ += dt;
    if (actionElapsed_ >= actionWarn_ && !actionWarned_) {
        actionWarned_ = true;
        medic.ShowAttackWarning(kWarningSeconds);
        if (PlayerCoverPoint* point = targetCover_.Get())
            medic.Host()->Player().AddCoverThreat(*point, medic);
    }
    if (actionElapsed_ >= healEndOrFire_ && !actionFired_) {
        actionFired_ = true;
        medic.SetAnimFloat(EnemyUnit::kFireRate, 1.0f);
        medic.PlayAnim(EnemyUnit::kFireState);
        medic.Shoot(target_, target_);
    }
    if (actionElapsed_ >= actionEnd_) Finish();
}

void MedicEnemyActionState::UpdateCure(float dt) {
    auto& medic = static_cast<MedicEnemyUnit&>(Unit());
    actionElapsed_ += dt;
    if (EnemyUnit* patient = medic.HealTarget.Get()) {
        LookAt(medic, medic.AtOwnHeight(patient->Position()));
        // Checked on each update while there is a patient, because it can move during the heal.
        // HealTarget is kept, so the medic follows.
        if (glm::distance(medic.Position(), HealSpot(*patient)) > kHealSpotRange) {
            Finish();  // the patient walked away
            return;
        }
    }
    if (actionElapsed_ >= actionWarn_ && !actionWarned_) {
        actionWarned_ = true;
        medic.ShowAttackWarning(kHealSeconds);
        if (EnemyUnit* patient = medic.HealTarget.Get()) patient->StartHealingEffect();
        healing_ = true;
        medic.SetAnimFloat(EnemyUnit::kFireRate, 3.0f);
    }
    if (actionElapsed_ >= healEndOrFire_ && !done_) {
        // Both calls need the patient, so the effect ends before ResetCureTarget empties the
        // handle. done_ keeps this to once per action.
        if (EnemyUnit* patient = medic.HealTarget.Get()) patient->EndHealing();
        medic.ResetCureTarget();
        done_ = true;
        healing_ = false;
    }
    if (healing_) {
        tickTimer_ += dt;
        if (tickTimer_ > kTickSeconds) {
            // Restarts from zero without carrying the excess over. With 0.04 s frames a tick takes
            // 0.12 s, and about 29 ticks fit into the 3.5 s.
            tickTimer_ = 0.0f;
            healedSoFar_ += healPerTick_;
            // Stops a tick that would go beyond the total. The small tolerance keeps rounding in
            // the running sum from refusing the last regular tick.
            if (healedSoFar_ > healTotal_ + 1e-4f) {
                healing_ = false;
            } else if (EnemyUnit* patient = medic.HealTarget.Get()) {
                patient->Heal(healPerTick_);
            }
        }
    }
    if (actionElapsed_ >= actionEnd_) {
        Finish();
        medic.ShowWeapon(true);
    }
}

// After healing, the medic goes straight to the move state to look for the next patient, with its
// attack count reset; after shooting, the base class decides what follows.
void MedicEnemyActionState::Finish() {
    EnemyUnit& unit = Unit();
    if (healMode_) {
        unit.AttackCycles = 0;
        unit.ChangeState(EnemyStateKind::MoveToCover);
        return;
    }
    EnemyAttackState::Finish();
}

}  // namespace game
