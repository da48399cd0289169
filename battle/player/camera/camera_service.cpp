/*
 * Loads the battle camera and passes requests on to its rig. Init starts an asynchronous template
 * load; its callback makes a copy under the scene layer, attaches the rig, builds the per-gun
 * records and masks, and leaves the camera hidden. The rig and the main camera are held through
 * handles and looked up at each use, so requests before the load or after their destruction skip
 * them. The view methods share one mask timer and cancel it before they set a mask of their own.
 */
#include "battle/player/camera/camera_service.h"

#include <algorithm>

#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_input.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/weapon_fire_param_service.h"
#include "battle/player/data/weapon_kinds.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/config_loader.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "core/framework/template_source.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace game {

namespace {

// The GunConfigRow::Kind value treated as a sniper here: such rows get a sensitivity record, and
// ApplyGun reports the gun as a sniper to the HUD.
constexpr int kSniperKind = 2;

// Calling an empty std::function throws, so an unset hook is answered with the fallback instead.
template <class R>
R Ask(const std::function<R()>& hook, R fallback) {
    return hook ? hook() : fallback;
}

// Without a facade the notification is dropped, so the service can run where no facade was
// created.
void Send(std::string_view name, BodyArray body) {
    if (Facade::HasInstance()) Facade::Instance().SendNotification(name, std::move(body));
}

}  // namespace

SaveDataStore& CameraService::Store() const {
    return store_ != nullptr ? *store_ : SaveDataStore::Instance();
}

void CameraService::Init() {
    sensitivity_ = Store().GetSensitivity();
    aiming_ = false;
    // A mask change still pending from an earlier aim would otherwise fire later and show the
    // hands again.
    maskTimer_.Cancel();
    if (playerHooks_.setHandsVisible) playerHooks_.setHandsVisible(false);
    // Each Init takes a new number and its callback keeps a copy. If two calls take 1 and 2 before
    // either load ends, the callback holding 1 no longer matches loadToken_ and returns without
    // making a copy.
    const int token = ++loadToken_;
    TemplateSource::Current().Load(kTemplatePath, {}, [this, token](engine::GameObject* templateRoot) {
        if (token != loadToken_) return;  // a later Init owns the rig
        if (templateRoot == nullptr) {
            engine::Log::Error("camera: the camera template '{}' could not be loaded; no battle camera",
                               kTemplatePath);
            return;
        }
        OnTemplateLoaded(*templateRoot);
    });
}

void CameraService::OnTemplateLoaded(const engine::GameObject& templateRoot) {
    engine::Transform* layer =
        layerSource_ ? layerSource_(kSceneLayer) : PanelService::Instance().GetLayer(kSceneLayer);
    engine::GameObject& made = engine::Instantiate(templateRoot, layer);
    TransformUtil::ResetLocal(made.GetTransform());
    made.SetActive(true);
    BattleCameraRig* rig = made.GetComponentInChildren<BattleCameraRig>();
    // The copy is already in the scene here, so it is destroyed again; otherwise an object that
    // nothing controls would stay under the layer.
    if (rig == nullptr) {
        engine::Log::Error("camera: the camera template has no BattleCameraRig; no battle camera");
        engine::Destroy(&made);
        return;
    }
    OnTemplateArrived(*rig);
}

void CameraService::AttachRig(BattleCameraRig& rig) {
    rig_ = &rig;
    OnCameraLoaded();
}

// Rebuilds the sniper records from the store, so a scope setting changed since the last Save is
// lost when a rig is attached again.
void CameraService::OnCameraLoaded() {
    sniperSensitivities_.clear();
    for (const GunConfigRow& row : ConfigLoader::Instance().GunRows()) {
        if (row.Kind != kSniperKind) continue;
        // try_emplace keeps the first row when the gun table repeats a GunId.
        sniperSensitivities_.try_emplace(
            row.GunId, SniperSensitivityData{.setting = Store().GetScopeSensitivity(row.GunId),
                                             .configFactor = static_cast<float>(row.ScopeSensitivity)});
    }
    // Init read the value before this rig was attached, so it is handed over now.
    SetSensitivity(sensitivity_);
    if (Facade::HasInstance()) Facade::Instance().SendNotification(AppNotification::LoadCameraFinish);
    normalMask_ = engine::LayerMask({"Default", "TransparentFX", "Ignore RayCast", "Water", "Cartridge",
                                     "OBSystem", "FoeNpc", "FloorLand", "GrenadeBomb", "Ground", "FightGold",
                                     "MainUser", "FightWeaPon"});
    // The normal mask without "MainUser" and "FightWeaPon": the main camera stops drawing these
    // two layers in the aiming view. A layer added to one list usually has to be considered for
    // the other.
    aimingMask_ =
        engine::LayerMask({"Default", "TransparentFX", "Ignore RayCast", "Water", "Cartridge", "OBSystem",
                           "FoeNpc", "FloorLand", "GrenadeBomb", "Ground", "FightGold"});
    BattleCameraRig* rig = rig_.Get();
    mainCamera_ = rig != nullptr ? rig->GetMainCamera() : nullptr;
    if (engine::Camera* camera = mainCamera_.Get()) {
        camera->cullingMask = normalMask_;
        // The overlays and indicators place themselves through the engine's main camera.
        camera->GetGameObject().SetTag(kMainCameraTag);
    }
}

// ShowCamera comes after AttachRig because it works on mainCamera_, which is only set there. A
// caller of AttachRig alone keeps the camera's visibility as it was.
void CameraService::OnTemplateArrived(BattleCameraRig& rig) {
    AttachRig(rig);
    engine::Log::Info("camera: the battle camera is in place ({} sniper records)",
                      sniperSensitivities_.size());
    // Hidden on the main screen; the game flow shows it when a battle starts.
    // TODO: the game flow's GameStart should call ShowCamera(true) and GameSignIn/GameMain ShowCamera(false);
    // until that game flow exists the composition root shows it after the player build and hides it then.
    ShowCamera(false);
}

BattleCameraRig* CameraService::GetRig() const {
    return rig_.Get();
}

engine::Camera* CameraService::GetMainCamera() const {
    return mainCamera_.Get();
}

void CameraService::ShowCamera(bool show) {
    if (engine::Camera* camera = mainCamera_.Get()) camera->GetGameObject().SetActive(show);
}

void CameraService::SetSensitivity(float value) {
    sensitivity_ = value;
    if (BattleCameraRig* rig = rig_.Get()) rig->SetDragSensitivity(value);
}

// Without a rig the stored value is clamped here instead. After SetSensitivity(1.4) with no rig
// this returns 1.0, while sensitivity_ stays 1.4 and Save hands 1.4 to the store.
float CameraService::GetSensitivity() const {
    const BattleCameraRig* rig = rig_.Get();
    return rig != nullptr ? rig->GetDragSensitivity() : std::clamp(sensitivity_, 0.0f, 1.0f);
}

// Returns a copy, so changing the result does not change the record; use SetSniperSensitivity for
// that.
SniperSensitivityData CameraService::GetSniperSensitivity() const {
    const WeaponLoadoutData* loadout = Ask<const WeaponLoadoutData*>(playerHooks_.loadout, nullptr);
    if (loadout == nullptr) return {};
    const auto it = sniperSensitivities_.find(loadout->GetSecondaryId());
    return it != sniperSensitivities_.end() ? it->second : SniperSensitivityData{};
}

void CameraService::SetSniperSensitivity(float value) {
    const WeaponLoadoutData* loadout = Ask<const WeaponLoadoutData*>(playerHooks_.loadout, nullptr);
    if (loadout == nullptr) return;
    const auto it = sniperSensitivities_.find(loadout->GetSecondaryId());
    if (it != sniperSensitivities_.end()) it->second.setting = value;
}

// Before a rig has been attached there are no sniper records, so only the general value is
// written.
void CameraService::Save() {
    SaveDataStore& store = Store();
    store.SetSensitivity(sensitivity_);
    for (const auto& [gunId, record] : sniperSensitivities_) store.SetScopeSensitivity(gunId, record.setting);
}

void CameraService::SetFollowTarget(engine::Transform* player, int side) {
    if (BattleCameraRig* rig = rig_.Get()) rig->SetFollowTarget(player, side);
}

void CameraService::StartMove(int side) {
    if (BattleCameraRig* rig = rig_.Get()) rig->StartMove(side);
}

// A sniper switches the mask at once and leaves the hands alone. Any other gun waits for the
// timer, which changes the mask and shows the hands together. aiming_ is true from the call on,
// also during that wait.
void CameraService::EnterAimView() {
    if (Ask<bool>(playerHooks_.isSniperGun, false)) {
        maskTimer_.Cancel();
        if (engine::Camera* camera = mainCamera_.Get()) camera->cullingMask = aimingMask_;
    } else {
        SetCullMaskLater(aimingMask_);
    }
    aiming_ = true;
    if (BattleCameraRig* rig = rig_.Get()) rig->EnterAimView();
}

// Cancelling first keeps one change pending at most. The mask is captured by value, while the
// camera is looked up when the timer fires, since it may be gone by then.
void CameraService::SetCullMaskLater(std::uint32_t mask) {
    maskTimer_.Cancel();
    maskTimer_ = engine::Timers().Once(kMaskDelaySeconds, [this, mask] {
        if (engine::Camera* camera = mainCamera_.Get()) camera->cullingMask = mask;
        if (playerHooks_.setHandsVisible) playerHooks_.setHandsVisible(true);
    });
}

// The timer must be cancelled before the mask is restored. If the player enters at 0 s and leaves
// at 0.1 s, a timer left running would fire at 0.23 s and put the aiming mask and the hands into
// the normal view.
void CameraService::LeaveAimView() {
    maskTimer_.Cancel();
    if (engine::Camera* camera = mainCamera_.Get()) camera->cullingMask = normalMask_;
    if (playerHooks_.setHandsVisible) playerHooks_.setHandsVisible(false);
    aiming_ = false;
    if (BattleCameraRig* rig = rig_.Get()) rig->LeaveAimView();
}

// Ends aiming with the same steps as LeaveAimView, so death during the mask delay cannot bring the
// hands back; only the view asked of the rig differs.
void CameraService::ShowDeathView() {
    maskTimer_.Cancel();
    if (engine::Camera* camera = mainCamera_.Get()) camera->cullingMask = normalMask_;
    if (playerHooks_.setHandsVisible) playerHooks_.setHandsVisible(false);
    aiming_ = false;
    if (BattleCameraRig* rig = rig_.Get()) rig->ShowDeathView();
}

// Without a loadout the lens falls back to the rig's maxFieldOfView, or 60 without a rig, with
// zoom 1 and interval 0. The HUD is told even when there is no rig.
void CameraService::ApplyGun(const GunConfigRow& gun) {
    const WeaponLoadoutData* loadout = Ask<const WeaponLoadoutData*>(playerHooks_.loadout, nullptr);
    BattleCameraRig* rig = rig_.Get();
    float lensFov = rig != nullptr ? rig->maxFieldOfView : 60.0f;
    float zoom = 1.0f;
    float interval = 0.0f;
    if (loadout != nullptr) {
        const WeaponData& weapon = loadout->GetWeaponData(gun.GunId);
        lensFov = weapon.GetBattleLensFov();
        zoom = weapon.GetBattleScope();
        interval = WeaponFireParamService::Instance().GetShotInterval(*loadout, gun.GunId);
    }
    if (rig != nullptr)
        rig->ApplyGun(lensFov, static_cast<float>(gun.Recoil), static_cast<float>(gun.RecoilSeconds));
    // The HUD reads this body by position, so the order must stay: sniper flag, interval, zoom.
    Send(CameraNotification::BattleHudChangeWeapon, BodyArray{gun.Kind == kSniperKind, interval, zoom});
}

void CameraService::Drag() {
    if (BattleCameraRig* rig = rig_.Get()) rig->Drag(CurrentPointerAxis());
}

// The tutorial hook runs after the rig has begun its drag, and also runs when there is no rig.
void CameraService::PointerDown() {
    if (BattleCameraRig* rig = rig_.Get()) rig->BeginDrag();
    if (tutorialHooks_.triggerBattleLesson) tutorialHooks_.triggerBattleLesson();
}

void CameraService::PointerUp() {
    if (BattleCameraRig* rig = rig_.Get()) rig->EndDrag();
    if (tutorialHooks_.closeStageTip) tutorialHooks_.closeStageTip();
}

// In cover this returns before sniperFire is asked, so releasing the pad there fires no shot.
// Unset hooks also give false.
bool CameraService::FireOnRelease() {
    if (!Ask<bool>(playerHooks_.isExposed, false)) return false;
    return Ask<bool>(playerHooks_.sniperFire, false);
}

bool CameraService::IsDragging() const {
    const BattleCameraRig* rig = rig_.Get();
    return rig != nullptr && rig->IsDragging();
}

void CameraService::ShotRecoil() {
    if (BattleCameraRig* rig = rig_.Get()) rig->ShotRecoil();
}

void CameraService::ExplosionShake() {
    if (BattleCameraRig* rig = rig_.Get()) rig->ExplosionShake();
}

void CameraService::HurtShake() {
    if (BattleCameraRig* rig = rig_.Get()) rig->HurtShake();
}

void CameraService::Reset() {
    if (BattleCameraRig* rig = rig_.Get()) rig->Reset();
}

void CameraService::ApplyBossOffset() {
    if (BattleCameraRig* rig = rig_.Get()) rig->ApplyBossOffset();
}

void CameraService::ApplySceneCameraParams(const SceneCameraParams& params) {
    if (BattleCameraRig* rig = rig_.Get()) rig->SetSceneParams(params);
}

// Only reads the carrier; its values go to the rig this service holds.
void CameraService::ApplySceneCameraParams(const BattleCameraRig& carrier) {
    ApplySceneCameraParams(carrier.GetSceneParams());
}

void CameraService::ScriptedTutorialAim() {
    if (BattleCameraRig* rig = rig_.Get()) rig->ScriptedTutorialAim();
}

}  // namespace game
