/*
 * Runs one enemy from set-up to teardown: Init fills its data and builds a state machine, hits
 * lower its hp and push it between states, and death pays the reward and may start a ragdoll. The
 * host supplies config, effects, bullets and the machine manager, so AttachHost must precede Init.
 * ChangeState is the usual way to move the unit, because it updates the recorded state, the
 * animator integer and the machine together. Attacks run on timers: Shoot schedules a burst,
 * FireBullet launches one shot, and a landed hurting shot calls DamagePlayer. Timer and bullet
 * callbacks hold handles to the unit, not raw pointers, so they do nothing once it is gone.
 * Teardown stops the timers, removes the machine and releases the hitboxes; Init can then start a
 * new life on the same object.
 */
#include "battle/enemies/unit/enemy_unit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/type_fsm.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/random/battle_random.h"
#include "battle/scene/shadows/shadow_caster.h"
#include "core/app/game_bootstrap.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

namespace {

// StartRagdoll lowers this to the last part when the ragdoll has fewer parts, so it need not be a
// valid index.
constexpr int kNoRagdollPart = 5;  // the ragdoll's whole-body index when the hit names no part
constexpr int kHeadKillBuzzMs = 35;
constexpr const char* kKillShotSound = "enemy_sound_Rp_headshut0";
constexpr const char* kKillTimer = "KillTime";
// Only a kill shot waits this long before the combo; other deaths play it at once.
constexpr float kKillComboDelay = 0.2f;

// Turns the +Z axis onto the direction, in line with FromForwardTo. The direction must have unit
// length, so callers normalize first and skip vectors that are nearly zero.
glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Rotation from the forward axis (+Z) to the normal; identity for a zero normal.
glm::quat FromForwardTo(const glm::vec3& normal) {
    const float len = glm::length(normal);
    // Dividing by a length near zero would put NaN or huge values into the rotation.
    if (len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), normal / len);
}

// A null effect is accepted, so callers can pass a host getter's result straight in.
void PlaceEffect(engine::GameObject* effect, const glm::vec3& position, const glm::vec3& normal) {
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(position);
    effect->GetTransform().SetRotation(FromForwardTo(normal));
}

// Fills a handle from a child path, choosing the lookup by handle type: objects directly,
// transforms through their object, and other types as components. An absent key or a non-string
// value leaves the handle as it was.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("EnemyUnit '") + key + "' is not a child path; left unset");
        return;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        out = ctx.ResolveObject(it->get<std::string>());
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        // A Transform is reached through its GameObject, so a path that finds no object needs its
        // own null check and warning here.
        engine::GameObject* go = ctx.ResolveObject(it->get<std::string>());
        out = go != nullptr ? &go->GetTransform() : nullptr;
        if (go == nullptr) ctx.Warn(std::string("EnemyUnit '") + key + "' names no child");
    } else {
        out = ctx.ResolveComponent<T>(it->get<std::string>());
    }
}

// Replaces the list with the entries that resolve. Failed entries are dropped, not kept as null,
// so positions can shift: with paths a, b, c where b fails, c ends up at index 1.
template <class T>
void ReadRefs(const nlohmann::json& props, const char* key, std::vector<engine::Handle<T>>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn(std::string("EnemyUnit '") + key + "' is not a list of child paths; left empty");
        return;
    }
    // Cleared only after the type check, so a value that is not an array keeps the previous
    // contents.
    out.clear();
    for (const auto& entry : *it) {
        // Wrapping the entry in a one-key object lets ReadRef do the type check, lookup and
        // warnings for list items too.
        nlohmann::json one = {{"ref", entry}};
        engine::Handle<T> handle;
        ReadRef(one, "ref", handle, ctx);
        if (handle.Get() != nullptr) out.push_back(handle);
    }
}

void ReadNumber(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    // The finite test is made on the float, so a number that becomes infinite in that conversion
    // is refused like a non-number.
    if (it->is_number() && std::isfinite(it->get<float>())) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("EnemyUnit '") + key + "' is not a number; keeping the default");
    }
}

}  // namespace

EnemyUnit::EnemyUnit() = default;

// Copies the template's wiring and tuning but no running state such as the host, machine or
// timers. The copied handles still point at the source's children until RemapReferences redirects
// them. MoveSpeed and TurnSpeed start at zero on purpose: Init takes that as the sign to read them
// from the clone's own NavAgent.
EnemyUnit::EnemyUnit(const EnemyUnit& other)
    : ComponentBase(other),
      IShotTarget(),
      PositionKind(other.PositionKind),
      MoveSpeed(0.0f),
      TurnSpeed(0.0f),
      AlertRange(other.AlertRange),
      HitReactionBone(other.HitReactionBone),
      DissolveRenderers(other.DissolveRenderers),
      NavAgent(other.NavAgent),
      Animator(other.Animator),
      SecondAnimator(other.SecondAnimator),
      ShadowObjects(other.ShadowObjects),
      MuzzleFlash(other.MuzzleFlash),
      Muzzle(other.Muzzle),
      OverlayAnchor(other.OverlayAnchor),
      ShadowCaster(other.ShadowCaster),
      HeadBox(other.HeadBox),
      ChestBone(other.ChestBone),
      RagdollEnabled(other.RagdollEnabled),
      Ragdoll(other.Ragdoll),
      SecondaryMotion(other.SecondaryMotion),
      RagdollForceAutomatic(other.RagdollForceAutomatic),
      RagdollForceSniper(other.RagdollForceSniper),
      RagdollForceOther(other.RagdollForceOther),
      WeaponBodies(other.WeaponBodies),
      WeaponRestPoses(other.WeaponRestPoses) {}

EnemyUnit::~EnemyUnit() {
    // After Teardown these timers are already cancelled, so there is nothing left to do.
    if (!tornDown_) {
        TurnTimer.Cancel();
        for (engine::Timer& timer : burstTimers_) timer.Cancel();
    }
}

void EnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadRef(props, "hitReactionBone", HitReactionBone, ctx);
    ReadRefs(props, "dissolveRenderers", DissolveRenderers, ctx);
    ReadRef(props, "navAgent", NavAgent, ctx);
    ReadRef(props, "animator", Animator, ctx);
    ReadRef(props, "secondAnimator", SecondAnimator, ctx);
    ReadRefs(props, "shadowObjects", ShadowObjects, ctx);
    ReadRef(props, "muzzleFlash", MuzzleFlash, ctx);
    ReadRef(props, "muzzle", Muzzle, ctx);
    ReadRef(props, "overlayAnchor", OverlayAnchor, ctx);
    ReadRef(props, "shadowCaster", ShadowCaster, ctx);
    ReadRef(props, "headHitbox", HeadBox, ctx);
    ReadRef(props, "chest", ChestBone, ctx);
    if (const auto it = props.find("ragdollEnabled"); it != props.end()) {
        if (it->is_boolean()) {
            RagdollEnabled = it->get<bool>();
        } else {
            ctx.Warn("EnemyUnit 'ragdollEnabled' is not a bool; keeping false");
        }
    }
    ReadRef(props, "ragdoll", Ragdoll, ctx);
    ReadRefs(props, "secondaryMotion", SecondaryMotion, ctx);
    ReadNumber(props, "ragdollForceAutomatic", RagdollForceAutomatic, ctx);
    ReadNumber(props, "ragdollForceSniper", RagdollForceSniper, ctx);
    ReadNumber(props, "ragdollForceOther", RagdollForceOther, ctx);
    ReadRefs(props, "weaponBodies", WeaponBodies, ctx);
    ReadRefs(props, "weaponRestPoses", WeaponRestPoses, ctx);
    // Bodies and rest poses pair by index in SetWeaponPhysics. With three bodies and two poses,
    // the third body simply keeps its position.
    if (WeaponRestPoses.size() != WeaponBodies.size()) {
        ctx.Warn(
            "EnemyUnit 'weaponRestPoses' does not pair with 'weaponBodies'; the extra entries are unused");
    }
    // Parts the template did not name: the usual children.
    engine::GameObject& self = GetGameObject();
    // The fallback runs after the reads, so a reference that resolved from the properties wins
    // over a component found on the object.
    if (NavAgent.Get() == nullptr) NavAgent = self.GetComponent<engine::NavAgent>();
    if (Animator.Get() == nullptr) Animator = self.GetComponentInChildren<engine::Animator>(true);
}

// Must cover every handle that the copy constructor takes over and that points into the hierarchy.
// One left out would keep driving the source object's part from the clone.
void EnemyUnit::RemapReferences(const engine::CloneMap& map) {
    map.Remap(HitReactionBone);
    for (auto& h : DissolveRenderers) map.Remap(h);
    map.Remap(NavAgent);
    map.Remap(Animator);
    map.Remap(SecondAnimator);
    for (auto& h : ShadowObjects) map.Remap(h);
    map.Remap(MuzzleFlash);
    map.Remap(Muzzle);
    map.Remap(OverlayAnchor);
    map.Remap(ShadowCaster);
    map.Remap(HeadBox);
    map.Remap(ChestBone);
    map.Remap(Ragdoll);
    for (auto& h : SecondaryMotion) map.Remap(h);
    for (auto& h : WeaponBodies) map.Remap(h);
    for (auto& h : WeaponRestPoses) map.Remap(h);
    // Done after the remap, so that the clone claims its own head box and not the source's.
    if (EnemyHitbox* head = HeadBox.Get()) head->owner = this;
}

void EnemyUnit::Update(const engine::FrameTime& time) {
    RecoverHitBone(time.deltaSeconds);
}

void EnemyUnit::OnDestroy() {
    Teardown();
}

// Teardown tests host_ directly instead of calling this, since it can run on a unit that never had
// a host.
IEnemyUnitHost& EnemyUnit::HostRef() const {
    // A unit is always made by a host; running without one is a programming error of the caller.
    assert(host_ != nullptr && "EnemyUnit used before AttachHost");
    return *host_;
}

// --- set-up ------------------------------------------------------------------------------------------------

void EnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    IsRerouting = false;
    PositionKind = positionKind;
    // Sets LastShotTime to now, so the first logged interval runs from set-up to the first burst.
    ResetRecords(serialNumber);
    Data.Config = HostRef().GetEnemyConfig(enemyId);
    Data.Init(hp, Services().HpFactor());
    // The instance id keys the machine, the cover lookup, the offscreen indicator and the damage
    // source. It has to be set before InitFsm, which starts the machine under FsmKey.
    UnitId = std::to_string(GetGameObject().GetInstanceID());
    FsmKey = UnitId;
    // Left over from the previous use of a pooled object: a new life starts with none of them.
    CoverSwitchCount = 0;
    IsCrouchedAttack = false;
    IsDodging = false;
    PatrolLookPoint = nullptr;
    TargetedCoverPoint = nullptr;
    // Reopens a unit that was torn down: FireBullet refuses to fire while this is set, and
    // Teardown would return early.
    tornDown_ = false;
    InitFsm();
    Data.IsDead = false;
    AttackCycles = 0;
    if (engine::NavAgent* agent = NavAgent.Get()) {
        // The first Init stores the agent's own speeds and later ones write them back. With an
        // agent speed of 3.5, the first life records 3.5, and the next life starts at 3.5 even if
        // a state had changed the agent in between.
        if (std::abs(MoveSpeed) < 0.01f) {
            MoveSpeed = agent->speed;
            TurnSpeed = agent->angularSpeed;
        } else {
            agent->speed = MoveSpeed;
            agent->angularSpeed = TurnSpeed;
        }
    }
    if (engine::Transform* bone = HitReactionBone.Get())
        bone->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    IsBeingHealed = false;
    Healer = nullptr;
    IsAttacking = false;
    ShowShadow(true);
    killShot = false;
    IsRagdolling = false;
    SetSecondaryMotion(true);
    // Teardown clears these owners, so a reused object has to claim its hitboxes again or they
    // would point at no unit.
    for (EnemyHitbox* box : GetGameObject().GetComponentsInChildren<EnemyHitbox>(true)) box->owner = this;
    if (EnemyHitbox* head = HeadBox.Get()) head->owner = this;
    if (!WeaponBodies.empty()) {
        // Rebuilt in full so that reuse does not pile up duplicates. A missing body or collider
        // leaves a null entry, which SetWeaponPhysics skips. The list must be complete before that
        // call, which switches the colliders off.
        WeaponColliders.clear();
        for (const auto& body : WeaponBodies) {
            engine::Rigidbody* rb = body.Get();
            WeaponColliders.emplace_back(
                rb != nullptr ? rb->GetGameObject().GetComponent<engine::BoxCollider>() : nullptr);
        }
        SetWeaponPhysics(false);
    }
}

void EnemyUnit::ResetRecords(int serialNumber) {
    CoverKindHistory.clear();
    ShotIntervals.clear();
    LastShotTime = Services().BattleSeconds();
    SerialNumber = serialNumber;
}

void EnemyUnit::InitFsm() {
    BuildGenericFsm();
    // Sets only the recorded value and the animator integer. The machine itself starts in
    // EnemyIdleState on the next line, so the two differ until the first ChangeState.
    SetStateValue(EnemyStateKind::PatrolWalk);
    if (Fsm != nullptr) Fsm->Start<EnemyIdleState>(FsmKey);
}

// The three type arguments are this unit's move, attack and death states. ChangeState must name
// the same three, or it would ask for states the machine was not built with.
void EnemyUnit::BuildGenericFsm() {
    BuildTypeFsm<EnemyMoveToCoverState, EnemyAttackState, EnemyDeathState>(*this);
}

// --- state changes -----------------------------------------------------------------------------------------

void EnemyUnit::ChangeState(EnemyStateKind value) {
    // The recorded values and the animator are updated first, so code run by the machine's
    // transition already reads the new StateValue.
    SetStateValue(value);
    ChangeTypeState<EnemyMoveToCoverState, EnemyAttackState, EnemyDeathState>(*this, value);
}

void EnemyUnit::SetStateValue(EnemyStateKind value) {
    // Entering the same state twice makes both values equal: a reroute from MoveToCover to
    // MoveToCover leaves MoveToCover as the previous state too.
    PreviousStateValue = StateValue;
    StateValue = value;
    SetAnimInt(kAnimState, static_cast<int>(value));
}

void EnemyUnit::StartPatrol() {
    // Taking the unit's own height keeps the direction level, so the body turns about the vertical
    // axis and does not tilt towards a higher or lower player.
    const glm::vec3 player = AtOwnHeight(PlayerSide().Position());
    const glm::vec3 to = player - Position();
    if (glm::length(to) > 1e-4f) GetTransform().SetRotation(LookRotation(glm::normalize(to)));
    // RangeInt excludes its upper bound, so the roll is 0 to 99: 0 to 50 pause, which is 51 of 100
    // values, and 51 to 99 walk.
    ChangeState(RangeInt(0, 100) < 51 ? EnemyStateKind::PatrolPause : EnemyStateKind::PatrolWalk);
}

void EnemyUnit::MakeInjurable() {}

void EnemyUnit::OnArriveAtCover(EnemyCoverPoint& point) {
    // Without a player hit point the target stays the unit's own position. The turn code ignores
    // such a zero-length direction, so the unit keeps its facing.
    glm::vec3 target = Position();
    if (engine::Transform* hit = PlayerSide().GetHitPoint()) target = AtOwnHeight(hit->Position());
    TurnTowards(1.0f, target, 50.0f);
    ChangeStateByCoverKind(point.kind);
}

// Exposed places go straight to Attack, with about an even chance of crouching; real cover goes
// through CrouchEnter first. The crouch flag is cleared up front so that a value from an earlier
// cover does not carry over.
void EnemyUnit::ChangeStateByCoverKind(CoverKind kind) {
    IsCrouchedAttack = false;
    switch (kind) {
        case CoverKind::Open:
        case CoverKind::ExposedShooting:
            IsCrouchedAttack = RangeFloat(0.0f, 100.0f) > 50.0f;
            ChangeState(EnemyStateKind::Attack);
            break;
        case CoverKind::LowCover:
        case CoverKind::HighCover:
            ChangeState(EnemyStateKind::CrouchEnter);
            break;
        default:
            break;
    }
}

// The rate comes from the host by cover kind. A null point or a kind outside the four listed gives
// 0.
float EnemyUnit::GetRunAwayRate(const EnemyCoverPoint* point) const {
    if (point == nullptr) return 0.0f;
    switch (point->kind) {
        case CoverKind::Open:
        case CoverKind::ExposedShooting:
        case CoverKind::LowCover:
        case CoverKind::HighCover:
            return HostRef().GetRunAwayRate(point->kind);
    }
    return 0.0f;
}

// --- hits --------------------------------------------------------------------------------------------------

void EnemyUnit::HurtNormal(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                           BodyPartKind part) {
    PlayHurtEffect(hit);
    Hurt(attack, isHead, isCrit, hit, part);
}

void EnemyUnit::HurtKillShot(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                             BodyPartKind part, engine::Transform* body) {
    // The death below reads the flag; the shot road sets it only after this call returns.
    killShot = true;
    // Uses the big blood effect in place of PlayHurtEffect, so a kill shot does not tilt the
    // reaction bone.
    PlayKillShotBlood(hit, body);
    Hurt(attack, isHead, isCrit, hit, part);
}

void EnemyUnit::HurtNormal(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                           BodyPartKind part) {
    EnemyHitInfo hit;
    hit.point = hitPoint;
    // The normal points from the hit back to the gun muzzle, so the blood effect faces the player.
    // If the two points nearly coincide, the normal keeps its default.
    const glm::vec3 back = PlayerSide().GunMuzzle() - hitPoint;
    if (glm::length(back) > 1e-4f) hit.normal = glm::normalize(back);
    HurtNormal(attack, head, crit, hit, part);
}

void EnemyUnit::HurtKillShot(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                             BodyPartKind part, engine::Transform* hitbox) {
    EnemyHitInfo hit;
    hit.point = hitPoint;
    // The transform makes StartRagdoll push along the line from muzzle to hit point, and the
    // collider lets it pick the body part that was struck.
    hit.transform = hitbox;
    if (hitbox != nullptr) hit.collider = hitbox->GetGameObject().GetComponent<engine::Collider>();
    const glm::vec3 back = PlayerSide().GunMuzzle() - hitPoint;
    if (glm::length(back) > 1e-4f) hit.normal = glm::normalize(back);
    HurtKillShot(attack, head, crit, hit, part, hitbox);
}

// Predicts death without changing anything, so its crit factor must match the one in Hurt. With
// 100 hp, a crit of 50 gives 100 and returns true, while a crit of 49 gives 98 and returns false.
bool EnemyUnit::WouldDie(double attack, bool crit) const {
    const float damage = static_cast<float>(crit ? attack * 2.0 : attack);
    return Data.CurrentHp <= damage;
}

void EnemyUnit::AddDeathHit() {
    if (Data.IsDead) Data.AddDeathHit();
}

// Tells whether the body has taken enough after death. The fatal hit counts towards the limit,
// because OnDeath records it as a death hit as well.
bool EnemyUnit::IsDeathShotsDone() const {
    return killShot || IsRagdolling || Data.DeathHits > 3 || Dissolve >= 1.0f;
}

void EnemyUnit::Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                     BodyPartKind /*part*/) {
    // Hits on a corpse are only counted. Returning here keeps the death, the reward and the kill
    // combo from running twice.
    if (Data.IsDead) {
        Data.AddDeathHit();
        return;
    }
    float damage = static_cast<float>(attack);
    if (isCrit) damage *= 2.0f;
    Data.ReduceHp(damage);
    IEnemyBattleServices& services = Services();
    // The number is cut to a whole value while the hp calculation gets the fraction: a crit of
    // 12.7 passes 25.4 to ReduceHp and shows 25.
    services.ShowDamageNumber(static_cast<int>(damage), hit.point, isHead, isCrit);
    if (engine::Transform* anchor = OverlayAnchor.Get()) {
        // The bar gets whole numbers as well, so a unit with 0.6 hp shows 0 and is still alive.
        services.ShowEnemyBar(*anchor, static_cast<int>(Data.CurrentHp), static_cast<int>(Data.MaxHp));
    }
    Data.AddHit();
    if (Data.CurrentHp > 0.0f) {
        ReactToHit();
        // Medics are not called for a unit already being healed, nor for one on the upper level.
        if (!IsBeingHealed && PositionKind != EnemyPositionKind::UpperLevel) HostRef().NotifyMedics();
        return;
    }
    // Read before the death handling, so the gold animation starts where the unit stood, whatever
    // the host does with the object.
    const glm::vec3 where = Position();
    OnDeath(isHead, hit);
    // Comes after OnDeath, which has already released the weapon bodies and entered the Death
    // state.
    if (RagdollEnabled) StartRagdoll(hit);
    double reward = services.GetWaveReward();
    if (isHead) reward += services.GetHeadshotBonus();
    services.Notify(AppNotification::BattleGoldGainAnim,
                    BodyValue(BodyArray{BodyValue(where), BodyValue(reward)}));
}

// Runs once per life, since Hurt returns early for a dead unit. It frees everything tied to the
// living unit: the attack warning, the cover threat, the overlay bar, the indicator and the healer
// link.
void EnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    IEnemyUnitHost& host = HostRef();
    IEnemyBattleServices& services = Services();
    SetWeaponPhysics(true);
    if (isHead) {
        host.AddHeadKill();
        services.Notify(EnemyNotification::BattleHudHeadshot, BodyValue::None());
        services.MediumImpactFor(kHeadKillBuzzMs);
        PlayHeadBlood(hit);
    }
    ChangeState(EnemyStateKind::Death);
    // Goes to Data directly because the unit's own AddDeathHit ignores calls while IsDead is still
    // false.
    Data.AddDeathHit();
    // Set before the host is told, so that the host sees a dead unit in OnEnemyDeath.
    Data.IsDead = true;
    host.OnEnemyDeath(*this);
    services.RecycleOffscreenIndicator(UnitId);
    if (engine::Transform* anchor = OverlayAnchor.Get()) services.RecycleEnemyBar(*anchor);
    StopAttack();
    if (killShot) {
        services.PlaySound(kKillShotSound);
        // The timer captures the host instead of the unit, so the combo still plays if the unit is
        // destroyed during the delay. The host has to outlive the timer.
        IEnemyUnitHost* hostPtr = &host;
        services.AddNamedTimer(kKillTimer, kKillComboDelay,
                               [hostPtr, isHead] { hostPtr->PlayKillCombo(isHead); });
    } else {
        host.PlayKillCombo(isHead);
    }
    // The healer must be told to stop before the pointer is cleared below.
    if (Healer != nullptr) Healer->StopCure();
    if (engine::GameObject* heal = HealEffect.Get()) heal->SetActive(false);
    HealEffect = nullptr;
    IsBeingHealed = false;
    Healer = nullptr;
}

// Pushes the body away from the player's muzzle, with one force for the struck part and another
// for the rest. IsRagdolling is set even when there is no ragdoll component, and IsDeathShotsDone
// then returns true.
void EnemyUnit::StartRagdoll(const EnemyHitInfo& hit) {
    // Placed before the early return, so the shadow is hidden even if the unit is already
    // ragdolling.
    ShowShadow(false);
    if (IsRagdolling) return;
    IsRagdolling = true;
    SetSecondaryMotion(false);
    const glm::vec3 muzzle = PlayerSide().GunMuzzle();
    glm::vec3 direction{0.0f};
    int part = kNoRagdollPart;
    engine::Ragdoll* ragdoll = Ragdoll.Get();
    if (hit.transform != nullptr) {
        direction = hit.point - muzzle;
        if (hit.collider != nullptr && ragdoll != nullptr) {
            if (const std::optional<int> index = ragdoll->PartIndexOf(*hit.collider)) part = *index;
        }
    } else {
        // Without a struck transform, the push runs from the muzzle to the unit's own position and
        // the part stays at kNoRagdollPart.
        direction = Position() - muzzle;
    }
    // A near-zero direction is left as it is instead of being divided by its length, so the push
    // is then close to nothing.
    if (glm::length(direction) > 1e-6f) direction = glm::normalize(direction);
    const float force = PlayerSide().IsSniperGun() ? RagdollForceSniper : RagdollForceAutomatic;
    if (ragdoll == nullptr) return;
    // Brings the index into range: part 5 on a ragdoll with four parts becomes 3.
    if (part >= static_cast<int>(ragdoll->parts.size())) part = static_cast<int>(ragdoll->parts.size()) - 1;
    const std::array<int, 1> parts{std::max(part, 0)};
    ragdoll->StartRagdoll(parts, direction * force, direction * RagdollForceOther, true);
}

void EnemyUnit::DisableRagdoll() {
    IsRagdolling = false;
    SetSecondaryMotion(true);
    if (engine::Ragdoll* ragdoll = Ragdoll.Get()) ragdoll->BlendToAnimation();
}

// Picks at most one reaction for a surviving unit, in order: flee to cover, leave cover to attack,
// or restart a move already under way. During an animator transition it does nothing, so quick
// hits do not stack state changes.
void EnemyUnit::ReactToHit() {
    if (InAnimTransition()) return;
    IsDodging = false;
    const engine::Animator* animator = Animator.Get();
    // The animator's integer is preferred because it is what drives the visible state; StateValue
    // stands in when there is no controller.
    const auto s = static_cast<EnemyStateKind>(animator != nullptr && animator->HasController()
                                                   ? animator->GetInteger(kAnimState)
                                                   : static_cast<int>(StateValue));
    // A unit that has announced its attack does not flee, since IsAttacking stays set until
    // StopAttack.
    if (s != EnemyStateKind::MoveToCover && !IsAttacking) {
        const float f = Data.MaxHp > 0.0f ? Data.CurrentHp / Data.MaxHp : 0.0f;
        IEnemyBattleServices& services = Services();
        // The lower bound is included and the upper one is not. With bounds of 0.2 and 0.5, 30 of
        // 100 hp gives 0.3 and the unit flees, while exactly 50 hp does not.
        if (services.GetEnemyRunMin() <= f && f < services.GetEnemyRunMax()) {
            if (s == EnemyStateKind::Attack) {
                IsDodging = true;
                // Recycles the warning and drops the cover threat before the state changes, so
                // neither outlives the abandoned attack.
                StopAttack();
            }
            ChangeState(EnemyStateKind::MoveToCover);
            return;
        }
    }
    if (s == EnemyStateKind::CrouchInCover || s == EnemyStateKind::StandInCover) {
        ChangeState(EnemyStateKind::Attack);
        return;
    }
    // The flag lets a hit restart the move once; while it stays set, further hits leave the run
    // alone.
    if (s == EnemyStateKind::MoveToCover && !IsRerouting) {
        IsRerouting = true;
        ChangeState(EnemyStateKind::MoveToCover);
    }
}

void EnemyUnit::ShowAttackWarning(float delay) {
    IsAttacking = true;
    if (engine::Transform* anchor = OverlayAnchor.Get()) {
        Services().ShowAttackWarning(*anchor, delay, EnemyAttackKind::Gunfire);
    }
}

// Can be called when no attack is running. The threat is removed from the player's cover before
// the handle is cleared, because the point is needed for that call.
void EnemyUnit::StopAttack() {
    IsAttacking = false;
    if (engine::Transform* anchor = OverlayAnchor.Get()) Services().RecycleAttackWarning(*anchor);
    if (PlayerCoverPoint* point = TargetedCoverPoint.Get()) PlayerSide().RemoveCoverThreat(*point, *this);
    TargetedCoverPoint = nullptr;
}

// --- effects -----------------------------------------------------------------------------------------------

void EnemyUnit::PlayHurtEffect(const EnemyHitInfo& hit) {
    PlayBlood(hit);
    if (engine::Transform* bone = HitReactionBone.Get()) {
        // Assigns a fixed tilt of 15 degrees instead of adding one, so rapid hits do not bend the
        // bone further. RecoverHitBone eases it back from Update.
        bone->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-15.0f, 0.0f, 0.0f))));
    }
}

void EnemyUnit::RecoverHitBone(float dt) {
    engine::Transform* bone = HitReactionBone.Get();
    if (bone == nullptr) return;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat current = bone->LocalRotation();
    if (current == identity) return;
    // The fraction per frame is ten times the frame time: 0.02 s covers a fifth of the remaining
    // way, and 0.1 s or more goes straight to rest. The clamp is needed because glm::lerp on
    // quaternions accepts only 0 to 1.
    const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
    glm::quat next = glm::normalize(glm::lerp(current, identity, t));
    // Easing by a fraction might never land exactly on identity. Snapping when very close lets the
    // equality test above end the work.
    if (1.0f - std::abs(glm::dot(next, identity)) < 1e-7f) next = identity;
    bone->SetLocalRotation(next);
}

void EnemyUnit::PlayBlood(const EnemyHitInfo& hit) {
    if (Services().IsBloodOpen()) return;
    PlaceEffect(HostRef().GetHitBloodEffect(), hit.point, hit.normal);
}

void EnemyUnit::PlayKillShotBlood(const EnemyHitInfo& hit, engine::Transform* body) {
    if (Services().IsBloodOpen()) return;
    PlaceEffect(HostRef().GetBigBloodEffect(), body != nullptr ? body->Position() : hit.point, hit.normal);
}

void EnemyUnit::PlayHeadBlood(const EnemyHitInfo& hit) {
    PlaceEffect(HostRef().GetHeadBloodEffect(), hit.point, hit.normal);
}

void EnemyUnit::ShowShadow(bool show) {
    IsShadowShown = show;
    for (const auto& h : ShadowObjects) {
        if (engine::GameObject* go = h.Get(); go != nullptr && go->ActiveSelf() != show) go->SetActive(show);
    }
}

void EnemyUnit::SetDissolve(float amount) {
    // At 1 the unit counts as finished in IsDeathShotsDone, so this value does more than feed the
    // material.
    Dissolve = std::clamp(amount, 0.0f, 1.0f);
    for (const auto& h : DissolveRenderers) {
        if (engine::MeshRenderer* renderer = h.Get())
            renderer->OwnMaterial().SetFloat(kDissolveProperty, Dissolve);
    }
}

// Switches the weapon between carried (kinematic, no gravity, colliders off) and falling (the
// reverse). In both cases a body with a rest pose is first moved back to it, so a drop starts from
// the hand and a reused unit gets its weapon back.
void EnemyUnit::SetWeaponPhysics(bool falling) {
    for (std::size_t i = 0; i < WeaponBodies.size(); ++i) {
        engine::Rigidbody* body = WeaponBodies[i].Get();
        if (body == nullptr) continue;
        if (i < WeaponRestPoses.size()) {
            if (engine::Transform* rest = WeaponRestPoses[i].Get()) {
                body->GetTransform().SetLocalPosition(rest->LocalPosition());
            }
        }
        body->SetUseGravity(falling);
        body->SetKinematic(!falling);
    }
    for (const auto& h : WeaponColliders) {
        if (engine::BoxCollider* collider = h.Get()) collider->SetEnabled(falling);
    }
}

void EnemyUnit::SetSecondaryMotion(bool on) {
    for (const auto& h : SecondaryMotion) {
        if (engine::SpringBone* bone = h.Get()) bone->SetEnabled(on);
    }
}

void EnemyUnit::DisableHeadshot() {
    if (EnemyHitbox* head = HeadBox.Get()) head->isHead = false;
}

// --- bursts ------------------------------------------------------------------------------------------------

float EnemyUnit::GetHitChance() const {
    return Services().AdjustHitRate(static_cast<float>(Data.Config.HitRate)) - Services().GetSkinDodge();
}

// Starts a burst whose outcome is settled by one roll here; the timers then launch the bullets one
// by one. Both points are copied, so later bullets still aim where the player was when the burst
// began.
void EnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) {
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->Trigger();
    // The chance is a fraction: 0.35 becomes 35, and a roll below 35 hits. A chance of zero or
    // less, possible when the dodge outweighs the rate, cannot hit because the roll starts at 0.
    const bool hit = RangeFloat(0.0f, 100.0f) < GetHitChance() * 100.0f;
    // Shared by the whole burst, because the bullets run in separate callbacks and each takes its
    // offset out of the same list.
    auto spread = std::make_shared<std::vector<float>>();
    if (PlayerSide().IsExposed()) {
        *spread = {0.1f, 0.3f, -0.3f, -0.1f};
    } else {
        *spread = {0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    }
    engine::TimerOptions options;
    options.owner = engine::Handle<engine::Object>(&GetGameObject());
    for (int i = 0; i < static_cast<int>(burstTimers_.size()); ++i) {
        engine::Handle<EnemyUnit> self(this);
        burstTimers_[static_cast<std::size_t>(i)] = engine::Timers().Once(
            static_cast<float>(i) * kBulletStep,
            [self, coverPointPosition, target, hit, spread, i] {
                if (EnemyUnit* unit = self.Get())
                    unit->FireBullet(coverPointPosition, target, hit, spread, i);
            },
            options);
    }
    HostRef().PlayShootSound();
    HostRef().PlayBulletSoundLater();
    LogShotInterval();
}

void EnemyUnit::FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                           const std::shared_ptr<std::vector<float>>& spread, int index) {
    if (tornDown_ || IsDestroyPending()) return;  // a destroyed unit fires nothing
    EnemyBullet* bullet = HostRef().GetBullet();
    if (bullet == nullptr) return;
    engine::Transform& t = bullet->GetTransform();
    t.ResetLocal();
    if (engine::Transform* muzzle = Muzzle.Get()) {
        t.SetPosition(muzzle->Position());
    } else {
        t.SetPosition(Position());
    }
    float offset = 0.0f;
    if (spread != nullptr && !spread->empty()) {
        // The draw has its own random stream, so spread does not shift the AI rolls. The upper
        // bound is excluded, which keeps the index valid. It happens for the hurting bullet too,
        // although that one does not use the offset.
        const int j = BattleRandom::Instance()
                          .Stream(RandomStream::Projectile)
                          .Range(0, static_cast<int>(spread->size()));
        offset = (*spread)[static_cast<std::size_t>(j)];
        // Removing the value prevents reuse within a burst: drawing index 2 from 0.1, 0.3, -0.3,
        // -0.1 gives -0.3 and leaves three. Once the list is empty, the offset stays 0.
        spread->erase(spread->begin() + j);
    }
    glm::vec3 aim = target;
    std::function<void()> onHit;
    // Only the third bullet of a burst can hurt, so a burst damages the player at most once.
    const bool hurts = index == 2 && hit;
    if (hurts) {
        engine::Handle<EnemyUnit> self(this);
        // The handle is resolved when the bullet lands, so a unit destroyed while it is in flight
        // deals no damage.
        onHit = [self] {
            if (EnemyUnit* unit = self.Get()) unit->DamagePlayer();
        };
    } else {
        // Harmless bullets are aimed half a unit low and sideways: target (0, 1, 5) with offset
        // 0.3 becomes (0.3, 0.5, 5).
        aim.y -= 0.5f;
        aim.x += offset;
    }
    if (glm::length(aim - t.Position()) > 1e-5f)
        t.SetRotation(LookRotation(glm::normalize(aim - t.Position())));
    bullet->CoverDamage =
        Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
    bullet->Fire(coverPointPosition, aim, hurts, std::move(onHit));
}

void EnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.Attack, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    // Damage is credited to this enemy's id only when the player's side reports that it was taken.
    if (PlayerSide().TakeDamage(damage, UnitId, true, false))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void EnemyUnit::LogShotInterval() {
    const double now = Services().BattleSeconds();
    // Whole seconds only, with the fraction dropped: a gap of 2.9 s is stored as 2. Shoot calls
    // this once, so there is one entry per burst and not per bullet.
    ShotIntervals.push_back(static_cast<int>(now - LastShotTime));
    LastShotTime = now;
}

int EnemyUnit::PendingBullets() const {
    int n = 0;
    // Finished and cleared timers do not count, so the result is the number of shots still to
    // come.
    for (const engine::Timer& timer : burstTimers_) n += timer.IsValid() && !timer.IsDone() ? 1 : 0;
    return n;
}

// --- turning -----------------------------------------------------------------------------------------------

void EnemyUnit::TurnTowards(float seconds, const glm::vec3& position, float speed) {
    // Without this, the previous turn's update would go on pulling the body towards its old
    // target.
    CancelTurn();
    engine::Handle<EnemyUnit> self(this);
    engine::TimerOptions options;
    options.owner = engine::Handle<engine::Object>(&GetGameObject());
    options.onUpdate = [self, position, speed](float /*elapsed*/) {
        if (EnemyUnit* unit = self.Get()) unit->TurnBodyTowards(position, speed);
    };
    TurnTimer = engine::Timers().Once(
        seconds,
        [self, position] {
            EnemyUnit* unit = self.Get();
            if (unit == nullptr) return;
            const glm::vec3 to = position - unit->Position();
            // The last step sets the exact facing, because the eased turn may still be short of it
            // when the time runs out.
            if (glm::length(to) > 1e-5f) unit->GetTransform().SetRotation(LookRotation(glm::normalize(to)));
            unit->TurnTimer = {};
        },
        options);
}

void EnemyUnit::CancelTurn() {
    TurnTimer.Cancel();
    TurnTimer = {};
}

// Eases part of the way each frame. At speed 50 a frame of 1/60 s covers about 0.83 of the
// remaining angle, and 0.02 s or more reaches the target. Height differences are kept, so callers
// that want an upright body pass a point at the unit's own height.
void EnemyUnit::TurnBodyTowards(const glm::vec3& position, float speed) {
    const glm::vec3 to = position - Position();
    if (glm::length(to) < 1e-5f) return;
    const glm::quat look = LookRotation(glm::normalize(to));
    const engine::World* world = engine::World::Current();
    // With no current world the step is 0 and the rotation stays as it is.
    const float dt = world != nullptr ? world->Time().deltaSeconds : 0.0f;
    const float t = std::clamp(dt * speed, 0.0f, 1.0f);
    GetTransform().SetRotation(glm::slerp(GetTransform().Rotation(), look, t));
}

// --- healing -----------------------------------------------------------------------------------------------

void EnemyUnit::SetBeingHealed(bool flag) {
    IsBeingHealed = flag;
    // Turning the flag on leaves Healer alone; whoever starts the cure has to set it.
    if (!flag) Healer = nullptr;
}

void EnemyUnit::StartHealingEffect() {
    engine::GameObject* effect = HostRef().GetHealEffect();
    // Kept so that OnDeath can switch the effect off if the unit dies during the cure.
    HealEffect = effect;
    if (effect != nullptr) effect->GetTransform().SetPosition(Position());
}

void EnemyUnit::Heal(float amount) {
    Data.AddHp(amount);
    if (engine::Transform* anchor = OverlayAnchor.Get()) {
        Services().ShowEnemyBar(*anchor, static_cast<int>(Data.CurrentHp), static_cast<int>(Data.MaxHp));
    }
}

void EnemyUnit::EndHealing() {
    Healer = nullptr;
    IsBeingHealed = false;
}

// --- teardown ----------------------------------------------------------------------------------------------

void EnemyUnit::Teardown() {
    if (tornDown_) return;
    // Set before the work begins, so a call that arrives during teardown returns at once.
    tornDown_ = true;
    TurnTimer.Cancel();
    DissolveTimer.Cancel();
    MoveWaitTimer.Cancel();
    for (engine::Timer& timer : burstTimers_) timer.Cancel();
    // The machine holds the unit as its owner: it must not be ticked once the unit is gone.
    if (Fsm != nullptr && !Fsm->IsDestroyed() && host_ != nullptr) {
        FsmManager* manager = host_->EnemyFsmManager();
        // The key alone is not enough: the manager's machine is destroyed only if it is the one
        // this unit holds, so another registered under the same key is left alone.
        if (manager != nullptr && manager->Get(FsmKey).get() == Fsm.get()) manager->Destroy(FsmKey);
    }
    Fsm.reset();
    for (EnemyHitbox* box : GetGameObject().GetComponentsInChildren<EnemyHitbox>(true)) {
        // A box that another unit has claimed keeps its owner.
        if (box->owner == this) box->owner = nullptr;
    }
}

// --- helpers -----------------------------------------------------------------------------------------------

void EnemyUnit::SetAnimInt(std::string_view name, int value) {
    if (engine::Animator* a = Animator.Get(); a != nullptr && a->HasController()) a->SetInteger(name, value);
    if (engine::Animator* b = SecondAnimator.Get(); b != nullptr && b->HasController())
        b->SetInteger(name, value);
}

void EnemyUnit::SetAnimFloat(std::string_view name, float value) {
    if (engine::Animator* a = Animator.Get(); a != nullptr && a->HasController()) a->SetFloat(name, value);
    if (engine::Animator* b = SecondAnimator.Get(); b != nullptr && b->HasController())
        b->SetFloat(name, value);
    // These two values are stored with or without a controller, so GetAnimFloat can still answer
    // for them on a unit that has none. Other names read back as 0 in that case.
    if (name == kAnimDir) animFloats_[0] = value;
    if (name == kFireRate) animFloats_[1] = value;
}

// The main animator is the source when it has a controller; the second one is written to but not
// read.
float EnemyUnit::GetAnimFloat(std::string_view name) const {
    if (const engine::Animator* a = Animator.Get(); a != nullptr && a->HasController())
        return a->GetFloat(name);
    if (name == kAnimDir) return animFloats_[0];
    return name == kFireRate ? animFloats_[1] : 0.0f;
}

void EnemyUnit::PlayAnim(std::string_view state) {
    if (engine::Animator* a = Animator.Get(); a != nullptr && a->HasController()) a->Play(state, 0, 0.0f);
    if (engine::Animator* b = SecondAnimator.Get(); b != nullptr && b->HasController())
        b->Play(state, 0, 0.0f);
}

void EnemyUnit::CrossFadeAnim(std::string_view state, float normalizedDuration) {
    if (engine::Animator* a = Animator.Get(); a != nullptr && a->HasController())
        a->CrossFade(state, normalizedDuration, 0);
    if (engine::Animator* b = SecondAnimator.Get(); b != nullptr && b->HasController()) {
        b->CrossFade(state, normalizedDuration, 0);
    }
}

bool EnemyUnit::InAnimTransition() const {
    const engine::Animator* a = Animator.Get();
    return a != nullptr && a->HasController() && a->IsInTransition(0);
}

// Asks the host on each call instead of caching, so the answer follows the host's current cover
// assignment.
EnemyCoverPoint* EnemyUnit::CoverPoint() const {
    return HostRef().GetCoverOfUnit(UnitId);
}

glm::vec3 EnemyUnit::Position() const {
    return GetTransform().Position();
}

// Point (3, 7, 2) for a unit at height 1 becomes (3, 1, 2).
glm::vec3 EnemyUnit::AtOwnHeight(const glm::vec3& position) const {
    return {position.x, Position().y, position.z};
}

// The upper bound is excluded, unlike in RangeFloat, where both ends can come up.
int EnemyUnit::RangeInt(int min, int max) {
    return BattleRandom::Instance().Stream(RandomStream::Ai).Range(min, max);
}

float EnemyUnit::RangeFloat(float min, float max) {
    return BattleRandom::Instance().Stream(RandomStream::Ai).RangeInclusive(min, max);
}

}  // namespace game
