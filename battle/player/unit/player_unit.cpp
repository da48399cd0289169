/*
 * Connects the player's body to its state machine, animators, cover points and shot. Awake finds
 * the body's parts, then Setup builds the machine, places the unit at the start point and starts
 * it in cover; the link's callbacks should be in place before that. State changes go through
 * ChangeState, which updates the state fields and animator parameters first and moves the machine
 * second. Body and shadow animators receive the same values, so their poses match. OnDestroy
 * cancels the shield timer and takes the machine out of its manager.
 */
#include "battle/player/unit/player_unit.h"

#include <algorithm>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>

#include "battle/player/data/gun_model.h"
#include "battle/player/unit/player_states.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/scene/scene_area_data.h"
#include "core/framework/facade.h"
#include "core/framework/fsm_manager.h"
#include "core/services/audio_service.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

// The first transform named name at or below root, depth first; parts may sit anywhere in the body's tree.
engine::Transform* FindNamed(engine::Transform& root, std::string_view name) {
    // Only descendants are compared, not root's own name. A child is tested before its subtree,
    // and that subtree before the next sibling, so with duplicate names the first in this order
    // wins.
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child == nullptr) continue;
        if (child->GetGameObject().Name() == name) return child;
        if (engine::Transform* deeper = FindNamed(*child, name)) return deeper;
    }
    return nullptr;
}

// Fills a slot only while it is empty, so a handle assigned before Awake is kept. A missing name
// leaves the slot empty, and so does a found object that lacks the component, because its children
// are not searched for one.
template <class T>
void FindChild(engine::Handle<T>& slot, engine::Transform& root, std::string_view name) {
    if (slot) return;
    if (engine::Transform* t = FindNamed(root, name)) {
        // The branches are chosen at compile time, since Transform and GameObject are taken from
        // the found node directly while other types need a GetComponent lookup.
        if constexpr (std::is_same_v<T, engine::Transform>) {
            slot = engine::Handle<engine::Transform>(t);
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            slot = engine::Handle<engine::GameObject>(&t->GetGameObject());
        } else {
            if (T* c = t->GetGameObject().template GetComponent<T>()) slot = engine::Handle<T>(c);
        }
    }
}

}  // namespace

// The switch has no default label, which lets a compiler warn when a new kind is not handled. A
// value outside the enumerators reaches the "?" at the end.
const char* PlayerStateName(PlayerStateKind s) {
    switch (s) {
        case PlayerStateKind::None:
            return "None";
        case PlayerStateKind::RunToCover:
            return "RunToCover";
        case PlayerStateKind::InCover:
            return "InCover";
        case PlayerStateKind::Fire:
            return "Fire";
        case PlayerStateKind::SwapWeapon:
            return "SwapWeapon";
        case PlayerStateKind::Death:
            return "Death";
        case PlayerStateKind::EnterCover:
            return "EnterCover";
        case PlayerStateKind::StandUp:
            return "StandUp";
        case PlayerStateKind::AimWait:
            return "AimWait";
        case PlayerStateKind::Relocate:
            return "Relocate";
    }
    return "?";
}

void PlayerArmsModel::Awake() {
    engine::Transform& root = GetTransform();
    FindChild(weaponMount, root, "WeaponMount");
    if (!handsAnimator) {
        if (auto* a = GetGameObject().GetComponentInChildren<engine::Animator>())
            handsAnimator = engine::Handle(a);
    }
    if (!meshRenderer) {
        if (auto* r = GetGameObject().GetComponentInChildren<engine::MeshRenderer>())
            meshRenderer = engine::Handle(r);
    }
}

void PlayerArmsModel::ResetTint() {
    if (engine::MeshRenderer* r = meshRenderer.Get(); r != nullptr && r->material) {
        r->OwnMaterial().SetColor("_Color", engine::Color{1.0f});
    }
}

// The part handles, cover point, link and machine are left at their defaults, so the copy's own
// Awake finds parts in its own tree. FsmKey is copied, so both units use the same key until
// SetFsmKey is called.
PlayerUnit::PlayerUnit(const PlayerUnit& other)
    : ComponentBase(other), DeathVoice(other.DeathVoice), DuskTint(other.DuskTint), FsmKey(other.FsmKey) {}

PlayerUnit::~PlayerUnit() {
    ShieldTimer.Cancel();
}

void PlayerUnit::Awake() {
    engine::Transform& root = GetTransform();
    FindChild(BodyAnimator, root, "Body");
    FindChild(ShadowAnimator, root, "Shadow");
    // The same "Shadow" object serves twice, as the shadow animator above and as this transform.
    FindChild(Silhouette, root, "Shadow");
    FindChild(HandMount, root, "HandMount");
    FindChild(BackMount, root, "BackMount");
    FindChild(AimPivot, root, "AimPivot");
    FindChild(ExposedHitPoint, root, "ExposedHitPoint");
    FindChild(CoverHitPoint, root, "CoverHitPoint");
    FindChild(LifeBarAnchor, root, "LifeBarAnchor");
    FindChild(Shield, root, "Shield");
    if (!Agent) {
        if (auto* a = GetGameObject().GetComponent<engine::NavAgent>()) Agent = engine::Handle(a);
    }
    // Depends on BodyAnimator, so it has to come after the lookup of "Body".
    if (!BodyRenderer && BodyAnimator) {
        if (auto* r = BodyAnimator->GetGameObject().GetComponentInChildren<engine::MeshRenderer>()) {
            BodyRenderer = engine::Handle(r);
        }
    }
    if (RingParticles.empty()) {
        if (engine::Transform* rings = FindNamed(root, "Rings")) {
            for (auto* p : rings->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
                RingParticles.emplace_back(p);
            }
        }
    }
    // The shield starts hidden and is shown later by the timer in SetInvincibleEffect.
    if (Shield) Shield->SetActive(false);
}

void PlayerUnit::Start() {
    if (ShadowAnimator) ShadowAnimator->Play("Run", 0, 0.0f);
}

void PlayerUnit::OnDestroy() {
    CancelTimers();
    ShutdownFsm();
}

void PlayerUnit::Setup(FsmManager& manager, SceneAreaData& area) {
    InitFsm(manager, area);
    // The voice is read once here, so link_.voiceKind must be set before Setup. Every kind other
    // than 1, including the default 0, gets the second name.
    DeathVoice = link_.voiceKind() == 1 ? "battle_death_sound_Rp_woman" : "battle_sound_Rp_death";
}

void PlayerUnit::InitFsm(FsmManager& manager, SceneAreaData& area) {
    area_ = &area;
    manager_ = &manager;
    Fsm<PlayerUnit>::StateList states;
    states.push_back(std::make_unique<PlayerRunToCoverState>());
    states.push_back(std::make_unique<PlayerFireState>());
    states.push_back(std::make_unique<PlayerDeathState>());
    states.push_back(std::make_unique<PlayerInCoverState>());
    states.push_back(std::make_unique<PlayerEnterCoverState>());
    states.push_back(std::make_unique<PlayerSwapWeaponState>());
    states.push_back(std::make_unique<PlayerAimWaitState>());
    states.push_back(std::make_unique<PlayerStandUpState>());
    states.push_back(std::make_unique<PlayerRelocateState>());
    fsm_ = manager.Create(*this, FsmKey, std::move(states));
    manager.Resume();
    // Without a machine the unit is not moved, and its cover point and state fields keep their
    // values.
    if (fsm_ == nullptr) return;
    const auto& points = area.playerCoverPoints;
    // Takes the first Left point and skips empty handles: if only the points at 1 and 2 are Left,
    // CoverIndex becomes 1. The body is placed at the area's start point, not at the cover point
    // itself.
    for (std::size_t i = 0; i < points.size(); ++i) {
        PlayerCoverPoint* point = points[i].Get();
        if (point == nullptr || point->side != PlayerCoverSide::Left) continue;
        if (PlayerSpawnPoint* start = area.playerStartPoint.Get()) {
            GetTransform().SetPosition(start->GetTransform().Position());
            GetTransform().SetRotation(start->GetTransform().Rotation());
            // The agent is moved together with the transform so that both agree on the position.
            if (Agent) Agent->Warp(start->GetTransform().Position());
        }
        CoverPoint = points[i];
        CoverIndex = static_cast<int>(i);
        break;
    }
    if (!CoverPoint) engine::Log::Warn("player: the area has no Left player cover point");
    // The fields are set before Start so that the first state already finds State as InCover on
    // entry. ChangeState is not used because the machine is not running yet.
    SetStateFields(PlayerStateKind::InCover, PlayerStateKind::None);
    fsm_->Start<PlayerInCoverState>(FsmKey);
}

// Destroying through the manager also removes its entry; the direct Shutdown covers a machine the
// manager no longer has. The lookup uses FsmKey, so the key must not change between InitFsm and
// this call. A second call returns at once because fsm_ has been reset.
void PlayerUnit::ShutdownFsm() {
    if (fsm_ == nullptr) return;
    if (manager_ != nullptr && manager_->Has(FsmKey)) {
        manager_->Destroy(FsmKey);
    } else {
        fsm_->Shutdown();
    }
    fsm_.reset();
}

int PlayerUnit::Side() const {
    const PlayerCoverPoint* point = CoverPoint.Get();
    return static_cast<int>(point != nullptr ? point->side : PlayerCoverSide::Left);
}

void PlayerUnit::SetStateFields(PlayerStateKind state, PlayerStateKind queued) {
    // Must be saved before State is overwritten: going from InCover to Fire leaves InCover here.
    PreviousState = State;
    State = state;
    // The animator receives the enumerator's number, so renumbering PlayerStateKind would change
    // what the animation graph sees.
    SetAnimInt("GameUserFsmState", static_cast<int>(state));
    QueuedState = queued;
}

// The fields change even when there is no live machine. With one, they are set before the switch,
// so the entered state reads the new State and QueuedState.
void PlayerUnit::ChangeState(PlayerStateKind state, PlayerStateKind queued) {
    SetStateFields(state, queued);
    // The side is read at this moment, so CoverPoint must be advanced before the call if the new
    // pose should follow the new point.
    SetAnimFloat("AdMix", static_cast<float>(Side()));
    if (fsm_ == nullptr || fsm_->IsDestroyed()) return;
    switch (state) {
        // None has no state object, so the machine stays in its current state while State reads
        // None.
        case PlayerStateKind::None:
            return;
        case PlayerStateKind::RunToCover:
            fsm_->ChangeState<PlayerRunToCoverState>(FsmKey);
            return;
        case PlayerStateKind::InCover:
            fsm_->ChangeState<PlayerInCoverState>(FsmKey);
            return;
        case PlayerStateKind::Fire:
            fsm_->ChangeState<PlayerFireState>(FsmKey);
            return;
        case PlayerStateKind::SwapWeapon:
            fsm_->ChangeState<PlayerSwapWeaponState>(FsmKey);
            return;
        case PlayerStateKind::Death:
            fsm_->ChangeState<PlayerDeathState>(FsmKey);
            return;
        case PlayerStateKind::EnterCover:
            fsm_->ChangeState<PlayerEnterCoverState>(FsmKey);
            return;
        case PlayerStateKind::StandUp:
            fsm_->ChangeState<PlayerStandUpState>(FsmKey);
            return;
        case PlayerStateKind::AimWait:
            fsm_->ChangeState<PlayerAimWaitState>(FsmKey);
            return;
        case PlayerStateKind::Relocate:
            fsm_->ChangeState<PlayerRelocateState>(FsmKey);
            return;
    }
}

// Steps through the area's list in order, whatever the side, and wraps. With three points the
// index goes 0, 1, 2, 0, and an unset -1 leads to 0.
void PlayerUnit::NextCoverPoint() {
    if (area_ == nullptr || area_->playerCoverPoints.empty()) return;
    CoverIndex = CoverIndex < 0 ? 0 : CoverIndex + 1;
    if (CoverIndex >= static_cast<int>(area_->playerCoverPoints.size())) CoverIndex = 0;
    CoverPoint = area_->playerCoverPoints[static_cast<std::size_t>(CoverIndex)];
}

// Writes white when it is not dusk, which also undoes an earlier tint. The reading is taken per
// call, so it must be called again after isDusk changes.
void PlayerUnit::ApplyDuskColour() {
    engine::MeshRenderer* r = BodyRenderer.Get();
    if (r == nullptr || !r->material) return;
    r->OwnMaterial().SetColor("_Color", link_.isDusk() ? DuskTint : engine::Color{1.0f});
}

// Switching on plays the rings at once and shows the shield after kShieldDelaySeconds. Switching
// on again restarts that delay, because the pending timer is cancelled first.
void PlayerUnit::SetInvincibleEffect(bool on) {
    if (on) {
        PlayRingParticles();
        ShieldTimer.Cancel();
        ShieldTimer = engine::Timers().Once(kShieldDelaySeconds,
                                            [this] {
                                                if (Shield) Shield->SetActive(true);
                                            },
                                            {.owner = engine::Handle<engine::Object>(this)});
        return;
    }
    // Needed for a quick on and off: switched off at 0.2 seconds, the pending timer would
    // otherwise still show the shield at 0.4.
    ShieldTimer.Cancel();
    if (Shield) Shield->SetActive(false);
}

void PlayerUnit::PlayRingParticles() {
    for (auto& p : RingParticles) {
        if (p) p->Play();
    }
}

void PlayerUnit::PrepareShadow() const {
    if (!Silhouette) engine::Log::Warn("player: the body has no shadow silhouette");
}

// When the aim is off the enemy nothing happens: no recoil, no ammunition used and no new
// LastShotTime. A missing weapon or flash skips only the flash, and the shot still resolves.
void PlayerUnit::FireShot() {
    if (!link_.isAimOnEnemy()) return;
    camera_.shotRecoil();
    link_.consumeAmmo();
    if (GunModel* gun = Weapon.Get()) {
        // The cast yields null for an empty handle or another component type, so no flash is
        // triggered then.
        if (auto* flash = dynamic_cast<MuzzleFlash*>(gun->muzzleFlash.Get())) flash->Trigger();
    }
    link_.resolveShot();
    LastShotTime = static_cast<float>(link_.realTime());
}

// Firing needs all three conditions, and canShootTarget is asked only once the first two hold.
// Otherwise ceaseFire runs on every call, so its handler must accept repeats.
void PlayerUnit::UpdateAimFire() {
    if (link_.isAimOnEnemy() && camera_.isDragging() && link_.canShootTarget()) {
        link_.tryFire();
    } else {
        link_.ceaseFire();
    }
}

void PlayerUnit::RotateTowardAim(float dt) {
    engine::Transform* pivot = AimPivot.Get();
    if (pivot == nullptr) return;
    // Aims at a point 10 units ahead of the view centre, so the pivot turns toward what the camera
    // faces even though it sits elsewhere.
    const glm::vec3 target = camera_.viewCentre() + 10.0f * camera_.forward();
    const glm::vec3 dir = target - pivot->Position();
    // A squared length below 1e-8 means the points are less than 0.0001 apart, too close to
    // normalise into a direction.
    if (glm::dot(dir, dir) < 1e-8f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0.0f, 1.0f, 0.0f));
    // The clamp keeps slerp from overshooting on long frames. A dt of 0.01 turns half of the
    // remaining way, and 0.02 or more turns all of it.
    pivot->SetRotation(glm::slerp(pivot->Rotation(), look, std::clamp(dt * 50.0f, 0.0f, 1.0f)));
}

void PlayerUnit::ResetAimRotation() {
    // glm::quat takes w first, so this is the identity and the pivot lines up with its parent.
    if (engine::Transform* pivot = AimPivot.Get()) pivot->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Stops a shield that is still waiting to appear; one already shown stays visible.
void PlayerUnit::CancelTimers() {
    ShieldTimer.Cancel();
}

void PlayerUnit::SetAnimInt(std::string_view name, int value) {
    if (BodyAnimator) BodyAnimator->SetInteger(name, value);
    if (ShadowAnimator) ShadowAnimator->SetInteger(name, value);
}

void PlayerUnit::SetAnimFloat(std::string_view name, float value) {
    if (BodyAnimator) BodyAnimator->SetFloat(name, value);
    if (ShadowAnimator) ShadowAnimator->SetFloat(name, value);
}

void PlayerUnit::PlayAnim(std::string_view state) {
    if (BodyAnimator) BodyAnimator->Play(state, 0, 0.0f);
    if (ShadowAnimator) ShadowAnimator->Play(state, 0, 0.0f);
}

void PlayerUnit::SetAnimSpeed(float speed) {
    if (BodyAnimator) BodyAnimator->speed = speed;
    if (ShadowAnimator) ShadowAnimator->speed = speed;
}

// False without a body animator, so the timers that use Counted() keep running.
bool PlayerUnit::InAnimTransition() const {
    return BodyAnimator && BodyAnimator->IsInTransition(0);
}

// A callback set in the link replaces the facade, so a notification takes one route, not both.
void PlayerUnit::Notify(std::string_view name, const BodyValue& body) {
    if (link_.notify) {
        link_.notify(name, body);
        return;
    }
    Facade::Instance().SendNotification(name, body);
}

// playLoop and stopSound fall back to the audio service independently. Set both or neither, or a
// loop started by one side would be stopped on the other.
void PlayerUnit::PlayLoop(std::string_view name) {
    if (link_.playLoop) {
        link_.playLoop(name);
        return;
    }
    AudioService::Instance().PlayNamed(name, true);
}

void PlayerUnit::StopSound(std::string_view name) {
    if (link_.stopSound) {
        link_.stopSound(name);
        return;
    }
    AudioService::Instance().StopNamed(name);
}

void RegisterPlayerUnitComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // Finding PlayerUnit stands for both types, so the two registrations must stay together.
    if (registry.Find("PlayerUnit") != nullptr) return;
    registry.Register<PlayerUnit>("PlayerUnit");
    registry.Register<PlayerArmsModel>("PlayerArmsModel");
}

}  // namespace game
