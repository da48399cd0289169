/*
 * Runs a boss made of a body, two missile pods and a lower gun, from set-up to teardown. Init
 * resets a pooled unit and starts its state machine; ChangeState then maps state values to state
 * classes, with PickAttack choosing the weapon. Volleys are named timers whose callbacks take a
 * projectile from the host and give it a callback that damages the player. Hurt passes a blow
 * through the struck part before taking HP, and a fatal one goes on to OnDeath. Init must come
 * before hits and attacks, since it fills Data and attaches the parts to the host.
 */
#include "battle/enemies/boss/boss_enemy_unit.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/enemies/boss/boss_bullet.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/boss/boss_states.h"
#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/unit/type_fsm.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_service.h"
#include "core/data/battle_timer_names.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr const char* kExplodeSound = "enemy_sound_Rp_explode5";
constexpr const char* kMissileFireSound = "enemy_boss_sound_Rp_helicopter_fire_1";
constexpr const char* kGunFireSound = "enemy_boss_sound_Rp_helicopter_fire_2";
constexpr const char* kColor = "_Color";
constexpr int kHeadKillBuzzMs = 35;
constexpr float kFlashStep = 0.05f;
constexpr float kMissileStartScale = 2.0f;
constexpr float kMissileEndScale = 1.0f;
constexpr float kPathForward = 12.0f;
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

// The direction must have some length, as a zero vector can't be normalised; FireGunBullet checks
// this before calling.
glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// An absent key is a normal case and gives null silently. A key that is present but isn't a
// string, or names no object, gives null with a warning.
engine::GameObject* Resolve(const nlohmann::json& props, const char* key, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return nullptr;
    engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
    if (go == nullptr) ctx.Warn(std::string("BossEnemyUnit '") + key + "' names no child; left unset");
    return go;
}

void ReadTransform(const nlohmann::json& props, const char* key, engine::Handle<engine::Transform>& out,
                   const engine::ReadContext& ctx) {
    // The handle is written only on success, so an absent or bad key leaves it as it was.
    if (engine::GameObject* go = Resolve(props, key, ctx)) out = &go->GetTransform();
}

void ReadTransforms(const nlohmann::json& props, const char* key,
                    std::vector<engine::Handle<engine::Transform>>& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn(std::string("BossEnemyUnit '") + key + "' is not a list of child paths; left empty");
        return;
    }
    // Clearing waits until the value is known to be an array, so an absent key keeps the old list.
    // Bad entries are skipped without leaving a gap: if the first of two paths fails, the second
    // becomes index 0, and Shoot fires from it first.
    out.clear();
    for (const auto& entry : *it) {
        engine::GameObject* go = entry.is_string() ? ctx.ResolveObject(entry.get<std::string>()) : nullptr;
        if (go == nullptr) {
            ctx.Warn(std::string("BossEnemyUnit '") + key + "' has an entry that names no child");
            continue;
        }
        out.emplace_back(&go->GetTransform());
    }
}

void ReadPart(const nlohmann::json& props, const char* key, engine::Handle<BossPart>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_string()) out = ctx.ResolveComponent<BossPart>(it->get<std::string>());
    if (out.Get() == nullptr) ctx.Warn(std::string("BossEnemyUnit '") + key + "' names no BossPart");
}

}  // namespace

// Copies only the references read from the template. The state machine, tween and body material
// belong to one unit: a shared material would make a hit on one boss flash the others too. The
// copied handles still point at the source's children until RemapReferences has run.
BossEnemyUnit::BossEnemyUnit(const BossEnemyUnit& other)
    : ComponentBase(other),
      MainBody(other.MainBody),
      LeftFirePoints(other.LeftFirePoints),
      RightFirePoints(other.RightFirePoints),
      WarningAnchor(other.WarningAnchor),
      LeftPod(other.LeftPod),
      RightPod(other.RightPod),
      LowerGun(other.LowerGun),
      bodyRenderers_(other.bodyRenderers_) {}

void BossEnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    EnemyUnit::ReadProperties(props, ctx);
    ReadTransform(props, "mainBody", MainBody, ctx);
    ReadTransforms(props, "leftFirePoints", LeftFirePoints, ctx);
    ReadTransforms(props, "rightFirePoints", RightFirePoints, ctx);
    ReadTransform(props, "warningAnchor", WarningAnchor, ctx);
    ReadPart(props, "leftPod", LeftPod, ctx);
    ReadPart(props, "rightPod", RightPod, ctx);
    ReadPart(props, "lowerGun", LowerGun, ctx);
    if (const auto it = props.find("bodyRenderers"); it != props.end() && it->is_array()) {
        bodyRenderers_.clear();
        for (const auto& entry : *it) {
            engine::MeshRenderer* r =
                entry.is_string() ? ctx.ResolveComponent<engine::MeshRenderer>(entry.get<std::string>())
                                  : nullptr;
            if (r == nullptr) {
                ctx.Warn("BossEnemyUnit 'bodyRenderers' has an entry without a renderer");
                continue;
            }
            bodyRenderers_.emplace_back(r);
        }
    }
}

// Every child handle taken over by the copy constructor needs its line here. One left out would go
// on pointing into the source object, so the clone would fire from or damage parts that aren't its
// own.
void BossEnemyUnit::RemapReferences(const engine::CloneMap& map) {
    EnemyUnit::RemapReferences(map);
    map.Remap(MainBody);
    for (auto& h : LeftFirePoints) map.Remap(h);
    for (auto& h : RightFirePoints) map.Remap(h);
    map.Remap(WarningAnchor);
    map.Remap(LeftPod);
    map.Remap(RightPod);
    map.Remap(LowerGun);
    for (auto& h : bodyRenderers_) map.Remap(h);
}

// --- set-up ------------------------------------------------------------------------------------------------

void BossEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int /*serialNumber*/, int hp) {
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->duration = kFlashSeconds;
    PositionKind = positionKind;
    IsRerouting = false;
    Data.Config = HostRef().GetEnemyConfig(enemyId);
    Data.Init(hp, Services().HpFactor());
    // The instance id as text serves as the key for the state machine, the off-screen indicator
    // and the damage reports to the player side, so all of them refer to the same unit.
    UnitId = std::to_string(GetGameObject().GetInstanceID());
    FsmKey = UnitId;
    // Left over from a previous fight of a pooled boss.
    bossTornDown_ = false;
    TargetedCoverPoint = nullptr;
    killShot = false;
    Healer = nullptr;
    IsBeingHealed = false;
    IsAttacking = false;
    for (EnemyHitbox* box : GetGameObject().GetComponentsInChildren<EnemyHitbox>(true)) box->owner = this;
    for (BossPart* part : {LeftPod.Get(), RightPod.Get(), LowerGun.Get()}) {
        if (part != nullptr) part->AttachHost(HostRef());
    }
    InitFsm();
    Data.IsDead = false;
    AttackCycles = 0;
    const EffectService& effects = EffectService::Instance();
    SparkEffect = effects.GetEffectAction(EffectIds::BossHitSpark);
    DyingEffect = effects.GetEffectAction(EffectIds::BossDeath);
    // Injury stays off until MakeInjurable is called, so a reused boss starts each fight unable to
    // lose HP.
    IsInjurable = false;
    SetPartsHp(static_cast<float>(hp));
    AttackMode = 0;
    PrepareBodyMaterial();
    // PrepareBodyMaterial has to run first because it fills restColour_. The tween is killed
    // before painting, or an unfinished flash from the last fight would write its red over the
    // rest colour.
    flashTween_.Kill();
    if (BodyMaterial != nullptr) BodyMaterial->SetColor(kColor, restColour_);
}

void BossEnemyUnit::PrepareBodyMaterial() {
    // A reused boss keeps the material and rest colour from its first set-up. Reading the colour
    // again could catch a flash half way and take its red for the plain look.
    if (BodyMaterial != nullptr) return;
    // Every body renderer shares one material, so one colour flashes the whole body.
    for (const auto& h : bodyRenderers_) {
        engine::MeshRenderer* r = h.Get();
        if (r == nullptr) continue;
        // The first live renderer supplies the material and the others give up theirs for it, so
        // the whole body takes on the look of the first entry in the list.
        if (BodyMaterial == nullptr) {
            r->OwnMaterial();
            BodyMaterial = r->material;
        } else {
            r->material = BodyMaterial;
        }
    }
    if (BodyMaterial == nullptr) {
        engine::Log::Warn("boss: template has no body renderer; hits do not flash");
        return;
    }
    // Untextured primitives carry their paint in "_Color": its template value is the body's plain look.
    restColour_ = BodyMaterial->GetColor(kColor, kWhite);
}

// Both pods get the same share and the gun has its own. A missing part is skipped, and its share
// isn't handed to the others.
void BossEnemyUnit::SetPartsHp(float hp) {
    if (BossPart* p = LeftPod.Get()) p->Init(hp * kPodShare);
    if (BossPart* p = RightPod.Get()) p->Init(hp * kPodShare);
    if (BossPart* p = LowerGun.Get()) p->Init(hp * kGunShare);
}

void BossEnemyUnit::InitFsm() {
    // The machine is built once and kept until it is destroyed, so a pooled boss normally just
    // restarts it. Each state that ChangeState or PickAttack can name is in this list, and a new
    // one must be added here too.
    if (BossFsm == nullptr || BossFsm->IsDestroyed()) {
        game::Fsm<EnemyUnit>::StateList states;
        states.push_back(std::make_unique<EnemyIdleState>());
        states.push_back(std::make_unique<BossMoveState>());
        states.push_back(std::make_unique<BossHoverWaitState>());
        states.push_back(std::make_unique<EnemyCrouchInCoverState>());
        states.push_back(std::make_unique<EnemyStandInCoverState>());
        states.push_back(std::make_unique<BossMissileAttackState>());
        states.push_back(std::make_unique<BossDeathState>());
        states.push_back(std::make_unique<EnemyPatrolWalkState>());
        states.push_back(std::make_unique<EnemyPatrolPauseState>());
        states.push_back(std::make_unique<BossGunAttackState>());
        states.push_back(std::make_unique<BossEntranceState>());
        states.push_back(std::make_unique<BossRetreatState>());
        BossFsm = CreateUnitFsm(*this, std::move(states));
        if (BossFsm == nullptr) return;
    }
    // CrouchEnter is the value that ChangeState maps to the hover wait, so the stored value and
    // the running state agree from the start.
    SetStateValue(EnemyStateKind::CrouchEnter);
    if (BossFsm != nullptr) BossFsm->Start<BossHoverWaitState>(FsmKey);
}

// --- states ------------------------------------------------------------------------------------------------

void BossEnemyUnit::ChangeState(EnemyStateKind value) {
    // The value is stored before the switch, so a state that reads it on entry sees the new one.
    // It is stored even when there is no machine to switch.
    SetStateValue(value);
    if (BossFsm == nullptr || BossFsm->IsDestroyed()) return;
    switch (value) {
        // Two values lead to states with quite different names: MoveToCover runs the retreat and
        // CrouchEnter the hover wait.
        case EnemyStateKind::MoveToCover:
            BossFsm->ChangeState<BossRetreatState>(FsmKey);
            break;
        case EnemyStateKind::CrouchEnter:
            BossFsm->ChangeState<BossHoverWaitState>(FsmKey);
            break;
        case EnemyStateKind::CrouchInCover:
            BossFsm->ChangeState<EnemyCrouchInCoverState>(FsmKey);
            break;
        case EnemyStateKind::Attack:
            PickAttack();
            break;
        case EnemyStateKind::StandInCover:
            BossFsm->ChangeState<EnemyStandInCoverState>(FsmKey);
            break;
        case EnemyStateKind::Death:
            BossFsm->ChangeState<BossDeathState>(FsmKey);
            break;
        case EnemyStateKind::PatrolWalk:
            BossFsm->ChangeState<EnemyPatrolWalkState>(FsmKey);
            break;
        case EnemyStateKind::PatrolPause:
            BossFsm->ChangeState<EnemyPatrolPauseState>(FsmKey);
            break;
        case EnemyStateKind::Entrance:
            BossFsm->ChangeState<BossEntranceState>(FsmKey);
            break;
        default:
            break;  // Idle and unmapped values: only the stored value changes
    }
}

// AttackMode cycles through 0, 1 and 2. Modes 0 and 1 prefer missiles and mode 2 prefers the gun;
// each falls back to the other weapon, then to hovering. From 0 with all parts alive the picks run
// missiles, missiles, gun; with both pods dead and the gun alive, it is the gun each time. BossFsm
// isn't tested here because ChangeState has already done so.
void BossEnemyUnit::PickAttack() {
    const bool gun = LowerGun.Get() != nullptr && !LowerGun.Get()->IsDead;
    const bool pods = !BothPodsDead();
    enum class Pick { Missiles, Gun, Hover } pick = Pick::Hover;
    if (AttackMode == 2) {
        pick = gun ? Pick::Gun : (pods ? Pick::Missiles : Pick::Hover);
    } else {
        pick = pods ? Pick::Missiles : (gun ? Pick::Gun : Pick::Hover);
    }
    switch (pick) {
        case Pick::Missiles:
            BossFsm->ChangeState<BossMissileAttackState>(FsmKey);
            break;
        case Pick::Gun:
            BossFsm->ChangeState<BossGunAttackState>(FsmKey);
            break;
        case Pick::Hover:
            BossFsm->ChangeState<BossHoverWaitState>(FsmKey);
            break;
    }
    // The mode moves on even when a fallback or the hover was picked, so losing a part doesn't
    // stall the cycle.
    AttackMode = AttackMode >= 2 ? 0 : AttackMode + 1;
}

// --- hits --------------------------------------------------------------------------------------------------

void BossEnemyUnit::PlayHurtEffect(const EnemyHitInfo& hit) {
    if (SparkEffect != nullptr) SparkEffect->SpawnScaled(hit.point, glm::vec3(0.2f));
    if (BodyMaterial == nullptr) return;
    // A hit during a flash restarts it. The old tween must go first, or two tweens would write the
    // same colour.
    flashTween_.Kill();
    // The flash starts and ends on the body's own paint: a plain white would bleach the helicopter for good.
    BodyMaterial->SetColor(kColor, restColour_);
    // The weak pointer keeps the tween from extending the material's life; once the material is
    // gone, the write is skipped.
    std::weak_ptr<engine::Material> weak = BodyMaterial;
    // One 0.05 s step goes out to red and the second comes back, so a flash lasts 0.1 s and ends
    // on the rest colour.
    flashTween_ = engine::Tweens()
                      .To(
                          restColour_, kRed, kFlashStep,
                          [weak](glm::vec4 c) {
                              if (auto m = weak.lock()) m->SetColor(kColor, c);
                          },
                          engine::Handle<engine::Object>(&GetGameObject()))
                      .SetLoops(2, engine::LoopKind::Yoyo);
}

void BossEnemyUnit::Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit,
                         BodyPartKind part) {
    PlayHurtEffect(hit);
    if (!IsInjurable) return;  // before the HP bar is shown, hits only spark
    if (Data.IsDead) {
        // Hits on a dead boss are only counted, so death can't be triggered a second time from
        // here.
        Data.AddDeathHit();
        return;
    }
    // A critical hit doubles the blow before the part sees it: an attack of 50 reaches the part as
    // 100.
    const float blow = static_cast<float>(isCrit ? attack * 2.0 : attack);
    float damage = DamagePart(part, blow);
    // The cap applies to what the body loses, after the part has taken the full blow, so one hit
    // can't remove more than a fixed share of MaxHp. The number shown is the capped one with its
    // fraction cut off: 37.9 appears as 37.
    damage = std::min(damage, Data.MaxHp * kMaxHitShare);
    Data.CurrentHp -= damage;
    IEnemyBattleServices& services = Services();
    services.ShowDamageNumber(static_cast<int>(damage), hit.point, isHead, isCrit);
    Data.AddHit();
    // This must stay ahead of the death check. A fatal hit may ask for the tip here, and OnDeath
    // then takes it down again; in the opposite order the tip would be left on a dead boss.
    ShowNoPartsLeftTip();
    if (Data.CurrentHp <= 0.0f) {
        services.PlaySound(kExplodeSound);
        OnDeath(isHead, hit);
        const double reward = services.GetWaveReward();
        const glm::vec3 position = Position();
        if (DyingEffect != nullptr)
            DyingEffect->SpawnScaled(position + glm::vec3(0.0f, kDeathEffectHeight, 0.0f), glm::vec3(1.2f));
        services.Notify(AppNotification::BattleGoldGainAnim,
                        BodyValue(BodyArray{BodyValue(position), BodyValue(reward * kGoldShares)}));
        GetGameObject().SetActive(false);
    }
    services.Notify(EnemyNotification::BattleHudBossHp, BodyValue(Data.CurrentHp / Data.MaxHp));
}

BossPart* BossEnemyUnit::Part(BodyPartKind kind) const {
    switch (kind) {
        case BodyPartKind::Lower:
            return LowerGun.Get();
        case BodyPartKind::Right:
            return RightPod.Get();
        case BodyPartKind::Left:
            return LeftPod.Get();
        default:
            return nullptr;
    }
}

// A blow to the body, to a missing part or to a destroyed one passes through whole. A living part
// decides in TakeHit how much goes on to the boss's own HP.
float BossEnemyUnit::DamagePart(BodyPartKind part, float attack) {
    BossPart* p = Part(part);
    if (p == nullptr || p->IsDead) return attack;  // the body's share, or a part already gone
    return p->TakeHit(attack);
}

// A missing pod counts as dead, so PickAttack treats a boss built without pods like one that has
// lost them.
bool BossEnemyUnit::BothPodsDead() const {
    const BossPart* left = LeftPod.Get();
    const BossPart* right = RightPod.Get();
    return (left == nullptr || left->IsDead) && (right == nullptr || right->IsDead);
}

bool BossEnemyUnit::AllPartsDead() const {
    return BothPodsDead() && (LowerGun.Get() == nullptr || LowerGun.Get()->IsDead);
}

void BossEnemyUnit::ShowNoPartsLeftTip() {
    // The request is repeated on every damaging hit once no part is left, not just on the hit that
    // destroyed the last one.
    if (!AllPartsDead()) return;
    if (engine::Transform* body = MainBody.Get()) Services().ShowBossHiddenTip(*body);
}

void BossEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    IEnemyUnitHost& host = HostRef();
    IEnemyBattleServices& services = Services();
    engine::Log::Info("boss: shot down after {} hits", Data.TotalHits);
    if (isHead) {
        host.AddHeadKill();
        services.Notify(EnemyNotification::BattleHudHeadshot, BodyValue::None());
        services.MediumImpactFor(kHeadKillBuzzMs);
        PlayHeadBlood(hit);
    }
    ChangeState(EnemyStateKind::Death);
    Data.AddDeathHit();
    // Set before the calls below, such as the missile detonation, so a hit that comes out of them
    // finds the boss dead and is only counted.
    Data.IsDead = true;
    host.OnBossDeath(*this);
    services.RecycleOffscreenIndicator(UnitId);
    StopAttack();
    host.PlayKillCombo(isHead);
    host.DetonateBossMissiles();
    Healer = nullptr;
    IsBeingHealed = false;
    for (BossPart* part : {LeftPod.Get(), RightPod.Get(), LowerGun.Get()}) {
        if (part != nullptr) part->Die();
    }
    if (engine::Transform* body = MainBody.Get()) services.RecycleBossHiddenTip(*body);
    // Shots waiting on timers would otherwise still go off after the death, because their
    // callbacks test bossTornDown_ and not IsDead.
    CancelVolleys();
}

// Pod is 1 or 2 and index 0 or 1, which gives each of the four missiles a timer name of its own.
// Scheduling and cancelling both build the name here, so they can't drift apart.
std::string BossEnemyUnit::MissileTimerName(int pod, int index) {
    return std::string(pod == 1 ? BattleTimerNames::BossMissiles1 : BattleTimerNames::BossMissiles2) +
           std::to_string(index);
}

std::string BossEnemyUnit::GunTimerName(int index) {
    return std::string(BattleTimerNames::BossGunVolley2) + std::to_string(index);
}

// The loop bounds have to match those in Shoot and ShootMachineGun; a shot added there but not
// here would keep its timer. The names are cancelled whether or not a volley is pending.
void BossEnemyUnit::CancelVolleys() {
    IEnemyBattleServices& services = Services();
    for (int i = 0; i < 2; ++i) {
        services.CancelNamedTimer(MissileTimerName(1, i));
        services.CancelNamedTimer(MissileTimerName(2, i));
    }
    for (int i = 0; i < kGunShots; ++i) services.CancelNamedTimer(GunTimerName(i));
}

// --- attacks -----------------------------------------------------------------------------------------------

void BossEnemyUnit::ShowAttackWarning(float seconds) {
    if (engine::Transform* anchor = WarningAnchor.Get())
        Services().ShowAttackWarning(*anchor, seconds, EnemyAttackKind::Missile);
}

void BossEnemyUnit::ShowGunWarning(float seconds) {
    if (engine::Transform* anchor = WarningAnchor.Get())
        Services().ShowAttackWarning(*anchor, seconds, EnemyAttackKind::Gunfire);
}

void BossEnemyUnit::StopAttack() {
    // Missile and gunfire warnings hang on the same anchor, so one recycle call serves both.
    if (engine::Transform* anchor = WarningAnchor.Get()) Services().RecycleAttackWarning(*anchor);
    // The threat is withdrawn while the handle still names the cover point. Since the handle is
    // cleared afterwards, a second call leaves the player side alone.
    if (PlayerCoverPoint* point = TargetedCoverPoint.Get()) PlayerSide().RemoveCoverThreat(*point, *this);
    TargetedCoverPoint = nullptr;
}

void BossEnemyUnit::MakeInjurable() {
    IsInjurable = true;
}

void BossEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& /*target*/) {
    IEnemyBattleServices& services = Services();
    const std::pair<BossPart*, const std::vector<engine::Handle<engine::Transform>>*> pods[] = {
        {LeftPod.Get(), &LeftFirePoints}, {RightPod.Get(), &RightFirePoints}};
    for (int pod = 0; pod < 2; ++pod) {
        const auto& [part, points] = pods[pod];
        for (int i = 0; i < 2; ++i) {
            // Whether the pod lives is asked now: a pod destroyed in the next 0.2 s still fires.
            if (part == nullptr || part->IsDead) continue;
            // A pod with a single fire point launches one missile, and one with none launches
            // nothing. With both pods alive and two points each, the volley has four.
            if (static_cast<int>(points->size()) <= i) continue;
            // The fire point travels as a handle and its pose is read when the timer fires, so the
            // missile leaves from where the pod is by then. Its destination is the cover position
            // passed in now.
            engine::Handle<engine::Transform> point = (*points)[static_cast<std::size_t>(i)];
            engine::Handle<BossEnemyUnit> self(this);
            services.AddNamedTimer(MissileTimerName(pod + 1, i), static_cast<float>(i) * kMissileStep,
                                   [self, point, coverPointPosition] {
                                       BossEnemyUnit* boss = self.Get();
                                       engine::Transform* from = point.Get();
                                       if (boss == nullptr || from == nullptr || boss->bossTornDown_) return;
                                       boss->LaunchMissile(coverPointPosition, from->Rotation(),
                                                           from->Position());
                                       boss->Services().PlayNamedOneShot(kMissileFireSound);
                                   });
        }
    }
}

void BossEnemyUnit::LaunchMissile(const glm::vec3& target, const glm::quat& rotation,
                                  const glm::vec3& position) {
    engine::GameObject* go = HostRef().GetMissile();
    BossMissile* missile = go != nullptr ? go->GetComponent<BossMissile>() : nullptr;
    if (missile == nullptr) return;
    engine::Transform& t = missile->GetTransform();
    // A reused missile still has the pose of its last flight, so that is cleared before the new
    // one is set.
    t.ResetLocal();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // The middle point of the path lies 12 units ahead of the fire point, shifted at random up to
    // 1 sideways and from 2 down to 1 up, so the missiles of a volley take different routes. From
    // the origin with no rotation, rolls of 0.5 and -1 give (0.5, -1, 12).
    const glm::vec3 bend = position + t.Right() * RangeFloat(-1.0f, 1.0f) + t.Up() * RangeFloat(-2.0f, 1.0f) +
                           t.Forward() * kPathForward;
    missile->CoverDamage =
        Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
    engine::Handle<BossEnemyUnit> self(this);
    missile->Launch(
        [self] {
            // The missile may strike after the boss object is gone; the handle is then null and
            // the player takes no damage from it.
            if (BossEnemyUnit* boss = self.Get()) boss->DamagePlayer();
        },
        target, {position, bend, target}, kMissileStartScale, kMissileEndScale, false, kMissileSeconds);
}

void BossEnemyUnit::ShootMachineGun(const glm::vec3& target) {
    BossPart* gun = LowerGun.Get();
    // The gun's state is checked once for the whole burst. Rounds already scheduled still leave if
    // the gun is destroyed meanwhile.
    if (gun == nullptr || gun->IsDead) return;
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->Trigger();
    IEnemyBattleServices& services = Services();
    services.PlayNamedOneShot(kGunFireSound);
    for (int i = 0; i < kGunShots; ++i) {
        engine::Handle<BossEnemyUnit> self(this);
        // Round i leaves after i times kGunStep, the first with no delay. All of them aim at the
        // target passed in at the start, even if the player has moved since.
        services.AddNamedTimer(GunTimerName(i), static_cast<float>(i) * kGunStep, [self, target, i] {
            BossEnemyUnit* boss = self.Get();
            if (boss == nullptr || boss->bossTornDown_) return;
            boss->FireGunBullet(target, target, true, i);
        });
    }
    HostRef().PlayBulletSoundLater();
}

void BossEnemyUnit::FireGunBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool willHurt,
                                  int /*index*/) {
    engine::GameObject* go = HostRef().GetBossBullet();
    BossBullet* bullet = go != nullptr ? go->GetComponent<BossBullet>() : nullptr;
    if (bullet == nullptr) return;
    engine::Transform& t = bullet->GetTransform();
    t.ResetLocal();
    // Without a muzzle the round starts from the boss's own position.
    t.SetPosition(Muzzle.Get() != nullptr ? Muzzle.Get()->Position() : Position());
    std::function<void()> onHit;
    if (willHurt) {
        engine::Handle<BossEnemyUnit> self(this);
        onHit = [self] {
            if (BossEnemyUnit* boss = self.Get()) boss->GunDamagePlayer();
        };
    }
    // The rotation must be set before Launch, because a round whose ray meets nothing flies along
    // its own forward axis. If muzzle and target coincide, the reset rotation stays.
    if (glm::length(target - t.Position()) > 1e-5f) t.SetRotation(LookRotation(target - t.Position()));
    bullet->Launch(coverPointPosition, target, willHurt, std::move(onHit));
    // Setting this after Launch is early enough: Launch doesn't read it, and the impact is handled
    // in a later Update.
    bullet->CoverDamage =
        Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
}

void BossEnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.BossMissileDamage,
                                                    Services().GetAttackFactor(), Services().FireFactor());
    // The damage is credited to this enemy's id only when TakeDamage returns true.
    if (PlayerSide().TakeDamage(damage, UnitId, true, true))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

// Takes the same route as DamagePlayer, but starts from the gun's damage value in the config.
void BossEnemyUnit::GunDamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.BossGunDamage, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    if (PlayerSide().TakeDamage(damage, UnitId, true, true))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void BossEnemyUnit::ShowWeakness() {
    for (BossPart* part : {LeftPod.Get(), RightPod.Get(), LowerGun.Get()}) {
        if (part != nullptr) part->ShowWeakPoint();
    }
}

// --- teardown ----------------------------------------------------------------------------------------------

void BossEnemyUnit::Teardown() {
    if (bossTornDown_) return;
    // Set before any other work, so a nested call returns at once and a volley callback that still
    // runs launches nothing. Init clears it when the boss is used again.
    bossTornDown_ = true;
    EnemyUnit::Teardown();
    flashTween_.Kill();
    if (Host() != nullptr) {
        // Pending volley shots would reach a destroyed boss.
        CancelVolleys();
        if (BossFsm != nullptr && !BossFsm->IsDestroyed()) {
            FsmManager* manager = Host()->EnemyFsmManager();
            // The key could by now belong to another machine, so the manager destroys it only if
            // it still holds this unit's own.
            if (manager != nullptr && manager->Get(FsmKey).get() == BossFsm.get()) manager->Destroy(FsmKey);
        }
    }
    // The reference is dropped even when the manager had nothing to destroy, so the next Init
    // builds a new machine.
    BossFsm.reset();
    if (SparkEffect != nullptr) SparkEffect->Clean();
}

}  // namespace game
