// battle/enemies/unit/enemy_unit.h: the component on every enemy of a battle. It owns the unit's runtime
// record, its state machine, navigation agent and animators, and does everything a unit does outside the
// state logic: being set up from a table row, taking hits (damage number, life bar, flee or counter-attack,
// medics), dying (weapons fall, head shots, ragdoll, gold), bursts of pooled bullets, turning, the next state
// by the kind of cover reached, healing and dissolving.
//
// Units live in the enemy service's pools for a whole battle and are set up again by Init at each reuse; the
// machine is built at the first Init and kept. The enemy types (shield, medic, grenade, rocket, marksman,
// tutorial, boss) derive from this class and override the virtual operations, declared in a fixed order.
//   unit.AttachHost(enemyService);                       // once, when the pool makes the object
//   unit.Init(enemyId, EnemyPositionKind::LowerLevel, serial, hp);
//   unit.SetDissolve(0.0f);
//   unit.StartPatrol();
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "battle/enemies/enemy_markers.h"
#include "battle/enemies/unit/enemy_state_kind.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/enemies/waves/enemy_unit_data.h"
#include "core/framework/fsm.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_bone.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/timer_queue.h"

namespace game {

class MuzzleFlash;
class ShadowCaster;
class PlayerCoverPoint;

// Where a shot met the unit: the point and normal of the hit, and the collider and transform hit (either may
// be missing, e.g. for the player's hits, which report only the point).
struct EnemyHitInfo {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    engine::Collider* collider = nullptr;  // valid for the call
    engine::Transform* transform = nullptr;
};

// A unit that heals another (the medic) as the patient sees it.
class IEnemyHealer {
public:
    virtual ~IEnemyHealer() = default;
    // The patient died: stop the cure.
    virtual void StopCure() = 0;
};

class EnemyUnit : public engine::ComponentBase<EnemyUnit, engine::Behaviour>, public IShotTarget {
public:
    static constexpr const char* kAnimState = "FoeAnimState";
    static constexpr const char* kAnimDir = "FoeAnimDir";
    static constexpr const char* kFireRate = "FireAttackRate";
    static constexpr const char* kFireState = "FoeFireAttack";
    static constexpr const char* kDieState = "FoeStateDie";
    static constexpr const char* kDissolveProperty = "_Threshold";
    static constexpr float kBulletStep = 0.11f;  // seconds between the bullets of a burst

    EnemyUnit();
    EnemyUnit(const EnemyUnit& other);  // copies the template's settings and parts; no machine, no host
    ~EnemyUnit() override;
    EnemyUnit& operator=(const EnemyUnit&) = delete;
    [[nodiscard]] const char* TypeName() const override { return "EnemyUnit"; }

    // The service that made the unit; set before the first Init.
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }
    [[nodiscard]] IEnemyUnitHost* Host() const { return host_; }

    // Template keys: "hitReactionBone", "dissolveRenderers", "navAgent", "animator", "secondAnimator",
    // "shadowObjects", "muzzleFlash", "muzzle", "overlayAnchor", "shadowCaster", "headHitbox", "chest",
    // "ragdollEnabled", "ragdoll", "secondaryMotion", "ragdollForceAutomatic", "ragdollForceSniper",
    // "ragdollForceOther", "weaponBodies", "weaponRestPoses" (child paths below the unit's object).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Update(const engine::FrameTime& time) override;  // eases the hit-reaction bone back
    void OnDestroy() override;                            // Teardown

    // --- virtual operations, in this order ---
    // Sets the unit up for a (re)use; the service then calls SetDissolve(0).
    virtual void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp);
    virtual void Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit, BodyPartKind part);
    virtual void OnDeath(bool isHead, const EnemyHitInfo& hit);
    virtual void StartRagdoll(const EnemyHitInfo& hit);
    // A living unit after a hit; also the way an ally is woken.
    virtual void ReactToHit();
    virtual void ShowAttackWarning(float delay);
    virtual void StopAttack();
    virtual void PlayHurtEffect(const EnemyHitInfo& hit);
    virtual void PlayBlood(const EnemyHitInfo& hit);
    virtual void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target);
    // The bullet of index `index` of a burst; spread is shared by the burst's bullets (one entry is used up).
    virtual void FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                            const std::shared_ptr<std::vector<float>>& spread, int index);
    virtual void DamagePlayer();
    // Pre-alert start of a unit placed in cover at level start.
    virtual void StartPatrol();
    // Nothing here; the boss becomes hurtable.
    virtual void MakeInjurable();
    virtual void InitFsm();
    // The only way any code changes a unit's state.
    virtual void ChangeState(EnemyStateKind value);
    virtual void OnArriveAtCover(EnemyCoverPoint& point);
    virtual void TurnBodyTowards(const glm::vec3& position, float speed);
    virtual void ChangeStateByCoverKind(CoverKind kind);
    virtual void SetStateValue(EnemyStateKind value);
    // Cancels the turn, dissolve and move-wait timers and the pending burst bullets.
    virtual void Teardown();

    // --- hits from the player's shots ---
    void HurtNormal(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit, BodyPartKind part);
    void HurtKillShot(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit, BodyPartKind part,
                      engine::Transform* body);
    // IShotTarget (the player's shot road reports only the hit point).
    void HurtNormal(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                    BodyPartKind part) override;
    void HurtKillShot(double attack, bool head, bool crit, const glm::vec3& hitPoint, BodyPartKind part,
                      engine::Transform* hitbox) override;
    [[nodiscard]] bool WouldDie(double attack, bool crit) const override;
    void AddDeathHit() override;
    [[nodiscard]] bool IsDeathShotsDone() const override;
    [[nodiscard]] bool IsDead() const override { return Data.IsDead; }
    [[nodiscard]] engine::Transform* Chest() const override { return ChestBone.Get(); }
    [[nodiscard]] EnemyHitbox* HeadHitbox() const override { return HeadBox.Get(); }
    // The kill-camera flag the player's shot road sets (kept in IShotTarget::killShot).
    [[nodiscard]] bool IsFinalKillShot() const { return killShot; }

    // --- set-up and control ---
    void ShowShadow(bool show);
    void SetDissolve(float amount);
    void DisableHeadshot();
    void AddCoverType(CoverKind kind) { CoverKindHistory.push_back(kind); }
    void ClearCoverTypes() { CoverKindHistory.clear(); }

    // --- used by the states ---
    void TurnTowards(float seconds, const glm::vec3& position, float speed);
    void CancelTurn();
    [[nodiscard]] float GetRunAwayRate(const EnemyCoverPoint* point) const;
    void DisableRagdoll();
    void EnableRagdoll() {}

    // --- healing ---
    void SetBeingHealed(bool flag);
    void StartHealingEffect();
    void Heal(float amount);
    void EndHealing();
    [[nodiscard]] bool CanBeHealed() const { return Data.CanBeHealed(); }

    // --- small operations ---
    void SetWeaponPhysics(bool falling);
    void ResetRecords(int serialNumber);
    void LogShotInterval();
    [[nodiscard]] float GetHitChance() const;
    void PlayHeadBlood(const EnemyHitInfo& hit);
    void PlayKillShotBlood(const EnemyHitInfo& hit, engine::Transform* body);
    void SetSecondaryMotion(bool on);
    void SetRagdolling(bool flag) { IsRagdolling = flag; }
    void RecoverHitBone(float dt);
    void SetFsmKey(std::string key) { FsmKey = std::move(key); }
    [[nodiscard]] const std::string& GetFsmKey() const { return FsmKey; }
    [[nodiscard]] bool GetIsBeingHealed() const { return IsBeingHealed; }
    [[nodiscard]] const std::string& GetUnitId() const { return UnitId; }

    // Both animators.
    void SetAnimInt(std::string_view name, int value);
    void SetAnimFloat(std::string_view name, float value);
    [[nodiscard]] float GetAnimFloat(std::string_view name) const;
    void PlayAnim(std::string_view state);
    void CrossFadeAnim(std::string_view state, float normalizedDuration);
    // The main animator's base layer is cross-fading.
    [[nodiscard]] bool InAnimTransition() const;

    // The unit's cover point in the service's map, or nullptr.
    [[nodiscard]] EnemyCoverPoint* CoverPoint() const;
    [[nodiscard]] glm::vec3 Position() const;
    // position with y replaced by the unit's own height.
    [[nodiscard]] glm::vec3 AtOwnHeight(const glm::vec3& position) const;
    // Draws for decisions, from the battle's AI stream: [min, max) as int, [min, max] as float.
    [[nodiscard]] static int RangeInt(int min, int max);
    [[nodiscard]] static float RangeFloat(float min, float max);
    [[nodiscard]] game::Fsm<EnemyUnit>* Machine() const { return Fsm.get(); }
    // Burst bullets still to be fired.
    [[nodiscard]] int PendingBullets() const;

    // --- fields, in declaration order ---
    EnemyUnitData Data;
    engine::Timer TurnTimer;
    EnemyPositionKind PositionKind = EnemyPositionKind::UpperLevel;
    float MoveSpeed = 0.0f;
    float TurnSpeed = 0.0f;
    float AlertRange = 5.0f;
    bool IsRerouting = false;
    engine::Handle<engine::Transform> HitReactionBone;
    double LastShotTime = 0.0;  // on the battle's scaled clock
    int SerialNumber = 0;
    std::vector<CoverKind> CoverKindHistory;
    std::vector<int> ShotIntervals;
    bool IsAttacking = false;
    bool IsShadowShown = true;
    engine::Timer DissolveTimer;
    engine::Timer MoveWaitTimer;
    std::vector<engine::Handle<engine::MeshRenderer>> DissolveRenderers;
    float Dissolve = 0.0f;
    engine::Handle<engine::GameObject> HealEffect;
    bool IsBeingHealed = false;
    EnemyStateKind StateValue = EnemyStateKind::Idle;
    EnemyStateKind PreviousStateValue = EnemyStateKind::Idle;
    bool IsCrouchedAttack = false;
    IEnemyHealer* Healer = nullptr;  // not owned: the healer clears itself through EndHealing
    std::string FsmKey;
    std::shared_ptr<game::Fsm<EnemyUnit>> Fsm;
    engine::Handle<engine::NavAgent> NavAgent;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Animator> SecondAnimator;
    std::vector<engine::Handle<engine::GameObject>> ShadowObjects;
    engine::Handle<game::MuzzleFlash> MuzzleFlash;
    engine::Handle<engine::Transform> Muzzle;
    int AttackCycles = 0;
    engine::Handle<engine::Transform> OverlayAnchor;
    engine::Handle<game::ShadowCaster> ShadowCaster;
    engine::Handle<PlayerCoverPoint> TargetedCoverPoint;
    bool IsDodging = false;
    int CoverSwitchCount = 0;
    std::string UnitId;
    engine::Handle<EnemyHitbox> HeadBox;          // the head collider marker (the interface's HeadHitbox())
    engine::Handle<engine::Transform> ChestBone;  // kill-cam target (the interface's Chest())
    engine::Handle<EnemyCoverPoint> PatrolLookPoint;
    // The final-kill-shot flag is IShotTarget::killShot.
    bool RagdollEnabled = false;
    engine::Handle<engine::Ragdoll> Ragdoll;
    std::vector<engine::Handle<engine::SpringBone>> SecondaryMotion;
    bool IsRagdolling = false;
    float RagdollForceAutomatic = 10.0f;
    float RagdollForceSniper = 10.0f;
    float RagdollForceOther = 10.0f;
    std::vector<engine::Handle<engine::Rigidbody>> WeaponBodies;
    std::vector<engine::Handle<engine::Transform>> WeaponRestPoses;
    std::vector<engine::Handle<engine::BoxCollider>> WeaponColliders;

protected:
    [[nodiscard]] IEnemyUnitHost& HostRef() const;
    [[nodiscard]] IEnemyPlayerSide& PlayerSide() const { return HostRef().Player(); }
    [[nodiscard]] IEnemyBattleServices& Services() const { return HostRef().Services(); }
    // Builds the nine generic states into a machine under FsmKey (once).
    void BuildGenericFsm();

private:
    IEnemyUnitHost* host_ = nullptr;            // not owned: the service outlives its pooled units
    std::array<engine::Timer, 3> burstTimers_;  // the pending bullets of the last burst
    std::array<float, 2> animFloats_{};         // "FoeAnimDir" and "FireAttackRate" without a controller
    bool tornDown_ = false;
};

// Registers EnemyUnit, the enemy hitbox and the projectile components (safe to call twice).
void RegisterEnemyComponents();

}  // namespace game
