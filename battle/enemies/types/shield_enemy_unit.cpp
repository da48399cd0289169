/*
 * Runs an enemy that walks, shoots and dies behind a shield, on top of the shared enemy unit and
 * its states. Init readies the unit for each life, and the state machine from InitFsm then drives
 * it. The move state asks the host for a cover and keeps the unit turned to the player, the attack
 * state runs one clock through warning, shot and end, and the death state switches off the nav
 * agent that the next Init switches on again. Bullets travel from the attack state through Shoot
 * to the burst, whose timers call back into FireBullet.
 */
#include "battle/enemies/types/shield_enemy_unit.h"

#include <cmath>
#include "battle/enemies/unit/type_fsm.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"

namespace game {

namespace {

// The direction must not be zero, because normalizing it would divide by zero; FacePlayer checks
// the length first.
glm::quat LookAt(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A missing key or a value that is not a string leaves the handle as it was, so a property block
// may name just some of the references.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_string()) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        out = ctx.ResolveObject(it->get<std::string>());
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        // The string names an object even when a transform is wanted, so the transform is reached
        // through that object, and an unresolved name clears the handle.
        engine::GameObject* go = ctx.ResolveObject(it->get<std::string>());
        out = go != nullptr ? &go->GetTransform() : nullptr;
    } else {
        out = ctx.ResolveComponent<T>(it->get<std::string>());
    }
}

// Accepts null, so callers can pass an unset handle's object, and skips SetActive when the
// object's own flag already matches.
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr && go->ActiveSelf() != on) go->SetActive(on);
}

}  // namespace

// The copied handles still point at the source's objects until RemapReferences swaps them for the
// clone's. The burst and the created flag start fresh, so a clone shares no pending shots with its
// source.
ShieldEnemyUnit::ShieldEnemyUnit(const ShieldEnemyUnit& other)
    : ComponentBase(other),
      LooseShield(other.LooseShield),
      HeldShield(other.HeldShield),
      ShieldAnchor(other.ShieldAnchor) {}

void ShieldEnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    EnemyUnit::ReadProperties(props, ctx);
    ReadRef(props, "looseShield", LooseShield, ctx);
    ReadRef(props, "heldShield", HeldShield, ctx);
    ReadRef(props, "shieldAnchor", ShieldAnchor, ctx);
}

void ShieldEnemyUnit::RemapReferences(const engine::CloneMap& map) {
    EnemyUnit::RemapReferences(map);
    map.Remap(LooseShield);
    map.Remap(HeldShield);
    map.Remap(ShieldAnchor);
}

void ShieldEnemyUnit::OnCreated() {
    if (engine::Animator* a = Animator.Get()) a->Play(kRunState, 0, 0.0f);
}

void ShieldEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    // Init runs once per life but this block once per object; a clone has its own cleared flag and
    // so plays the run state itself.
    if (!created_) {
        created_ = true;
        OnCreated();
    }
    // The last death switched the agent off.
    if (engine::NavAgent* agent = NavAgent.Get(); agent != nullptr && !agent->IsEnabled())
        agent->SetEnabled(true);
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    // The type needs its namespace here because the member of the same name hides it inside the
    // class.
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->duration = kFlashSeconds;
    HoldShield();
}

// Undoes the last life's DropShield: the loose shield goes back to the anchor and is hidden, and
// the held one shows again.
void ShieldEnemyUnit::HoldShield() {
    engine::GameObject* loose = LooseShield.Get();
    if (loose != nullptr && ShieldAnchor.Get() != nullptr)
        loose->GetTransform().SetPosition(ShieldAnchor.Get()->Position());
    Show(loose, false);
    Show(HeldShield.Get(), true);
}

// The loose shield takes the anchor's position and rotation before it is shown, so it appears in
// place instead of jumping there from where it last lay. Without an anchor the swap still happens,
// at the loose shield's current place.
void ShieldEnemyUnit::DropShield() {
    engine::GameObject* loose = LooseShield.Get();
    if (loose != nullptr && ShieldAnchor.Get() != nullptr) {
        loose->GetTransform().SetPosition(ShieldAnchor.Get()->Position());
        loose->GetTransform().SetRotation(ShieldAnchor.Get()->Rotation());
    }
    Show(loose, true);
    Show(HeldShield.Get(), false);
}

void ShieldEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    EnemyUnit::OnDeath(isHead, hit);
    DropShield();
}

void ShieldEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) {
    burst_.Fire(*this, coverPointPosition, target);
}

void ShieldEnemyUnit::FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                                 const std::shared_ptr<std::vector<float>>& spread, int index) {
    EnemyUnit::FireBullet(coverPointPosition, target, hit, spread, index);
}

void ShieldEnemyUnit::Teardown() {
    // The burst's timers are this class's own, so they are cancelled here before the base tears
    // down the rest.
    burst_.Cancel();
    EnemyUnit::Teardown();
}

void ShieldEnemyUnit::SetAnimBool(std::string_view name, bool value) {
    if (engine::Animator* a = Animator.Get()) a->SetBool(name, value);
    if (engine::Animator* a = SecondAnimator.Get()) a->SetBool(name, value);
}

void ShieldEnemyUnit::InitFsm() {
    InitTypeFsm<ShieldEnemyMoveState, ShieldEnemyAttackState, ShieldEnemyDeathState>(*this,
                                                                                     EnemyStateKind::Idle);
}

// The state list must match the one in InitFsm, since this call switches between the states built
// there.
void ShieldEnemyUnit::ChangeState(EnemyStateKind value) {
    SetStateValue(value);
    ChangeTypeState<ShieldEnemyMoveState, ShieldEnemyAttackState, ShieldEnemyDeathState>(*this, value);
}

// --- move: facing the player behind the shield ----------------------------------------------------------

float ShieldEnemyMoveState::WalkBlendToward(const glm::vec3& forward, const glm::vec3& toTarget) {
    const float lf = glm::length(forward);
    const float lt = glm::length(toTarget);
    // With either vector near zero there is no angle to measure, and the division below would
    // fail, so the blend is straight ahead.
    if (lf < 1e-6f || lt < 1e-6f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives NaN; the clamp prevents
    // that.
    const float cosine = glm::clamp(glm::dot(forward, toTarget) / (lf * lt), -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    // Maps 0 to 180 degrees onto 0 to 2. With forward (0,0,1) and a target at (1,0,0) the cosine
    // is 0, the angle 90 and the value 1; the cross product's y is +1, so it stays positive. A
    // target at (-1,0,0) gives -1.
    const float value = degrees / 180.0f * 2.0f;
    return glm::cross(forward, toTarget).y < 0.0f ? -value : value;
}

void ShieldEnemyMoveState::FacePlayer() {
    EnemyUnit& unit = Unit();
    const glm::vec3 to = unit.Host()->Player().Position() - unit.Position();
    if (glm::length(to) > 1e-5f) unit.GetTransform().SetRotation(LookAt(to));
}

void ShieldEnemyMoveState::OnEnter(Machine& /*fsm*/) {
    auto& unit = static_cast<ShieldEnemyUnit&>(Unit());
    IEnemyUnitHost& host = *unit.Host();
    // Runs before the lookup below, so that the lookup returns the cover chosen for this walk.
    host.MoveToNextCover(unit);
    EnemyCoverPoint* target = host.GetCoverOfUnit(unit.UnitId);
    target_ = target;
    FacePlayer();
    if (target == nullptr) return;  // only faces the player until its state changes
    const glm::vec3 position = target->GetTransform().Position();
    if (engine::NavAgent* agent = unit.NavAgent.Get()) {
        agent->isStopped = false;
        agent->SetDestination(position);
    }
    unit.AddCoverType(target->kind);
    // Measured after FacePlayer has turned the unit, since it depends on the new forward. It is
    // set once per walk: a cover straight behind the unit gives 2, which plays until the next
    // entry even as the unit keeps turning.
    walkBlend_ = WalkBlendToward(unit.GetTransform().Forward(), position - unit.Position());
    unit.SetAnimFloat(ShieldEnemyUnit::kDefendWalk, walkBlend_);
}

void ShieldEnemyMoveState::OnUpdate(Machine& fsm, float dt, float realDt) {
    FacePlayer();
    EnemyMoveToCoverState::OnUpdate(fsm, dt, realDt);
}

// --- attack: the slower burst from behind the shield ------------------------------------------------------

void ShieldEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    auto& unit = static_cast<ShieldEnemyUnit&>(owner);
    // The shot raises this flag, so each entry lowers it again before the next one.
    unit.SetAnimBool(ShieldEnemyUnit::kDefendFire, false);
    unit.SetAnimFloat(EnemyUnit::kFireRate, 0.0f);
    EnemyAttackState::OnEnterOwner(owner);
    // Both times build on the warning time, so they are set after the base entry. The end lies 1.5
    // s after the shot, which leaves 0.9 s after the third bullet at 0.6 s.
    fireTime_ = warnTime_ + kFireAfterWarn;
    endTime_ = fireTime_ + kEndAfterFire;
}

void ShieldEnemyAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    auto& unit = static_cast<ShieldEnemyUnit&>(Unit());
    elapsed_ += dt;
    // The three checks are separate and in time order, so one long frame can pass several and
    // still warns before it shoots and shoots before it finishes. The flags keep each step to one
    // run per attack.
    if (elapsed_ >= warnTime_ && !warned_) {
        warned_ = true;
        unit.ShowAttackWarning(kWarningSeconds);
        if (PlayerCoverPoint* point = targetCover_.Get()) unit.Host()->Player().AddCoverThreat(*point, unit);
    }
    if (elapsed_ >= fireTime_ && !fired_) {
        fired_ = true;
        unit.SetAnimBool(ShieldEnemyUnit::kDefendFire, true);
        unit.Shoot(targetPosition_, targetPosition_);
        // The shot also stirs the nearest other enemy within alert range, if there is one.
        if (EnemyUnit* ally = unit.Host()->FindNearestEnemy(unit, unit.AlertRange)) ally->ReactToHit();
    }
    if (elapsed_ >= endTime_) Finish();
}

// --- death: no cross-fade, the shadow goes at 1.667 s ----------------------------------------------------

void ShieldEnemyDeathState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    animDone_ = false;
    animSeconds_ = kShieldAnimSeconds;
    duration_ = kSeconds;
    if (engine::NavAgent* agent = owner.NavAgent.Get()) {
        agent->isStopped = true;
        agent->SetEnabled(false);
    }
    // Without a hit point the target is one unit straight ahead, so the body keeps its facing.
    // Otherwise the player's point is brought to the unit's own height, so that the turn does not
    // tilt it.
    glm::vec3 target = owner.Position() + owner.GetTransform().Forward();
    if (engine::Transform* hit = owner.Host()->Player().GetHitPoint())
        target = owner.AtOwnHeight(hit->Position());
    owner.TurnTowards(duration_, target, 50.0f);
}

void ShieldEnemyDeathState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    EnemyUnit& unit = Unit();
    elapsed_ += dt;
    if (elapsed_ >= animSeconds_) {
        animDone_ = true;
        unit.ShowShadow(false);
        // Starts once the animation time is over and adds one per second, stopping after the value
        // passes 1. The final kill shot's body is left undissolved.
        if (!unit.IsFinalKillShot() && unit.Dissolve <= 1.0f) unit.SetDissolve(unit.Dissolve + dt);
    }
    if (elapsed_ >= duration_) Finish();
}

}  // namespace game
