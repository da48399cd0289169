// battle/player/unit/player_unit.h: the component on the player's body in a battle. It owns the player's
// state machine (the nine states of player_states.h), the walk between cover points, the animator
// parameters that pose the body and its shadow, the aim pivot, the single shot of the Fire state and the
// invincibility shield. The battle logic that decides when to change state calls in through PlayerUnitLink.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/player/player_camera_hooks.h"
#include "battle/player/player_markers.h"
#include "battle/player/unit/player_state_kind.h"
#include "core/framework/body_value.h"
#include "core/framework/fsm.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/time/timer_queue.h"

namespace game {

class FsmManager;
class GunModel;
class PlayerArmsModel;
struct SceneAreaData;

// What the states ask of the player's battle logic and of the services around it. Every member has a safe
// default (no-op, false, 0), so a unit runs on its own in tests.
struct PlayerUnitLink {
    // Rotations the body turns to while running and when settling into cover.
    std::function<glm::quat()> runRotation;   // unset: keep the current rotation
    std::function<glm::quat()> idleRotation;  // unset: keep the current rotation
    // Requests back into the battle logic.
    std::function<void()> onPointerDown = [] {};
    std::function<void()> swapGunModels = [] {};
    std::function<void()> requestReload = [] {};
    std::function<void()> returnToCover = [] {};
    std::function<void()> tryFire = [] {};
    std::function<void()> ceaseFire = [] {};
    std::function<void()> resolveShot = [] {};
    std::function<void()> consumeAmmo = [] {};
    std::function<void()> onPlayerMoved = [] {};  // the tutorial's hook
    // Readings.
    std::function<bool()> isAimOnEnemy = [] { return false; };  // the aim probe's on-enemy flag
    std::function<bool()> canShootTarget = [] { return false; };
    std::function<bool()> isSniperGun = [] { return false; };
    std::function<bool()> isMagazineEmpty = [] { return false; };
    std::function<float()> shotInterval = [] { return 0.2f; };
    std::function<float()> recoilSeconds = [] { return 0.2f; };
    std::function<float()> standUpTimeFactor = [] { return 1.0f; };
    std::function<int()> voiceKind = [] { return 0; };  // the equipped skin's voice; 1 is the woman's voice
    std::function<int()> tutorialStep = [] { return 0; };
    std::function<bool()> shouldOfferStartSkill = [] { return false; };
    std::function<std::string()> levelTip = [] { return std::string(); };
    std::function<bool()> isDusk = [] { return false; };
    // The first-person hands while they are shown, else nullptr.
    std::function<PlayerArmsModel*()> shownHands = [] { return nullptr; };
    // Real seconds since start-up.
    std::function<double()> realTime = [] { return 0.0; };
    // Sounds: loop / stop a named sound, play one once, play one and run a completion when it ends.
    std::function<void(std::string_view)> playLoop;
    std::function<void(std::string_view)> stopSound;
    std::function<void(std::string_view)> playOnce;
    std::function<void(std::string_view, std::function<void()>)> playThen;
    // Notifications to the HUD and the flow (unset: through the facade).
    std::function<void(std::string_view name, const BodyValue& body)> notify;
};

// The first-person hands model shown while aiming.
class PlayerArmsModel final : public engine::ComponentBase<PlayerArmsModel, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PlayerArmsModel"; }
    // Finds "WeaponMount", the first animator and the first mesh renderer below the object when unset.
    void Awake() override;
    // The renderer's material colour back to white.
    void ResetTint();

    engine::Handle<engine::Transform> weaponMount;
    engine::Handle<engine::Animator> handsAnimator;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Color duskTint{1.0f};
};

class PlayerUnit final : public engine::ComponentBase<PlayerUnit, engine::Behaviour> {
public:
    static constexpr const char* kDefaultFsmKey = "PlayerActor_01";

    PlayerUnit() = default;
    PlayerUnit(const PlayerUnit& other);  // copies the parts' settings; a copy builds its own machine
    ~PlayerUnit() override;
    [[nodiscard]] const char* TypeName() const override { return "PlayerUnit"; }

    // Finds the parts below the object by name when unset: "Body" and "Shadow" animators, "HandMount",
    // "BackMount", "AimPivot", "ExposedHitPoint", "CoverHitPoint", "LifeBarAnchor", "Shield", ring particles
    // under "Rings", the first NavAgent and the body's mesh renderer.
    void Awake() override;
    // The unit's first frame: the shadow animator plays "Run".
    void Start() override;
    void OnDestroy() override;

    // The machine (in manager, under the key) and the death voice. area gives the cover points.
    void Setup(FsmManager& manager, SceneAreaData& area);
    void InitFsm(FsmManager& manager, SceneAreaData& area);
    // Stops the machine (the manager keeps nothing of it afterwards).
    void ShutdownFsm();

    void ChangeState(PlayerStateKind state, PlayerStateKind queued = PlayerStateKind::None);
    void SetStateFields(PlayerStateKind state, PlayerStateKind queued);
    void NextCoverPoint();
    [[nodiscard]] int Side() const;  // side of the current cover point; Left without one

    void SetFsmKey(std::string key) { FsmKey = std::move(key); }
    [[nodiscard]] const std::string& GetFsmKey() const { return FsmKey; }

    void ApplyDuskColour();
    void SetInvincibleEffect(bool on);
    void ResetEffects() { SetInvincibleEffect(false); }
    void PlayRingParticles();
    void PrepareShadow() const;
    void FireShot();
    void UpdateAimFire();
    void RotateTowardAim(float dt);
    void ResetAimRotation();
    void CancelTimers();
    void HurtEffect() {}

    // Both body animators.
    void SetAnimInt(std::string_view name, int value);
    void SetAnimFloat(std::string_view name, float value);
    void PlayAnim(std::string_view state);
    void SetAnimSpeed(float speed);
    // The body animator's layer 0 is running a transition.
    [[nodiscard]] bool InAnimTransition() const;
    void Notify(std::string_view name, const BodyValue& body = BodyValue::None());
    void PlayLoop(std::string_view name);
    void StopSound(std::string_view name);

    [[nodiscard]] PlayerUnitLink& Link() { return link_; }
    [[nodiscard]] PlayerCameraHooks& Camera() { return camera_; }
    [[nodiscard]] SceneAreaData* Area() const { return area_; }
    [[nodiscard]] Fsm<PlayerUnit>* Machine() const { return fsm_.get(); }

    float LastShotTime = 0.0f;
    engine::Handle<engine::NavAgent> Agent;
    engine::Handle<engine::Animator> BodyAnimator;
    engine::Handle<PlayerCoverPoint> CoverPoint;
    int CoverIndex = -1;
    PlayerStateKind State = PlayerStateKind::None;
    PlayerStateKind PreviousState = PlayerStateKind::None;
    PlayerStateKind QueuedState = PlayerStateKind::None;
    engine::Handle<engine::Transform> HandMount;
    engine::Handle<engine::Transform> BackMount;
    engine::Handle<GunModel> Weapon;
    bool IsReloading = false;
    engine::Handle<engine::Transform> AimPivot;
    engine::Handle<engine::Transform> ExposedHitPoint;
    engine::Handle<engine::Transform> CoverHitPoint;
    engine::Handle<engine::Transform> Silhouette;  // the simplified body the projector shadow follows
    std::vector<engine::Handle<engine::ParticleSystem>> RingParticles;
    engine::Handle<engine::GameObject> Shield;
    engine::Timer ShieldTimer;
    engine::Handle<engine::Transform> LifeBarAnchor;
    std::string DeathVoice;
    engine::Handle<engine::MeshRenderer> BodyRenderer;
    engine::Color DuskTint{1.0f};
    engine::Handle<engine::Animator> ShadowAnimator;
    std::string FsmKey = kDefaultFsmKey;

    static constexpr float kShieldDelaySeconds = 0.4f;

private:
    PlayerUnitLink link_;
    PlayerCameraHooks camera_;
    SceneAreaData* area_ = nullptr;  // the battle's area; outlives the unit
    FsmManager* manager_ = nullptr;
    std::shared_ptr<Fsm<PlayerUnit>> fsm_;
};

// Registers PlayerUnit and PlayerArmsModel with the component registry (safe to call twice).
void RegisterPlayerUnitComponents();

}  // namespace game
