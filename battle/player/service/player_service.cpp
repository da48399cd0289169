/*
 * Builds the player for a battle and runs its controls, shots, damage and revival. Player data
 * must be present before BuildPlayer, which loads body, shadow, hands, main gun and second gun in
 * a chain, with two kill-cam guns beside it; the battle starts when both sides are done. Input
 * then becomes state changes on the PlayerUnit, whose link calls back here to fire and resolve
 * shots against the target UpdateAimRay stored in Aim. Loads and timers finish later, so a build
 * generation, handles and cancelled timers keep old battles out.
 */
#include "battle/player/service/player_service.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/flow/skills/battle_skill_service.h"
#include "battle/player/data/gun_model.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/data/weapon_fire_param_service.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/player/visuals/shot_visual_pools.h"
#include "battle/random/battle_random.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/damage_direction_service.h"
#include "battle/scene/scene_area_data.h"
#include "battle/scene/scene_service.h"
#include "battle/scene/shadows/projector_shadow_renderer.h"
#include "core/app/game_bootstrap.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/framework/fsm_manager.h"
#include "core/framework/timer_util.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/haptic_service.h"
#include "core/ui/panel_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

namespace game {

namespace {

// Short lists leave the rest at 0 and extra entries are ignored: {1, 2} gives (1, 2, 0).
glm::vec3 Vec3(const std::vector<double>& v) {
    glm::vec3 out{0.0f};
    for (std::size_t i = 0; i < 3 && i < v.size(); ++i) out[static_cast<int>(i)] = static_cast<float>(v[i]);
    return out;
}

// Configuration and the stored rotations are in degrees, while glm builds the quaternion from
// radians.
glm::quat Euler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Reads 0 without a world. The unit gets this same clock through link.realTime, so shot times can
// be compared with it in OpenFire.
double RealTimeNow() {
    const engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().realtimeSinceStartup : 0.0;
}

}  // namespace

PlayerService::PlayerService() = default;
PlayerService::~PlayerService() = default;

void PlayerService::LoadData() {
    data_ = std::make_unique<PlayerData>();
    loadout_ = std::make_unique<WeaponLoadoutData>();
    data_->Init();
    loadout_->Init();
}

// Each part is tested on its own, so a save before LoadData writes nothing instead of failing.
void PlayerService::StoreData() {
    if (data_) data_->Save();
    if (loadout_) loadout_->Save();
}

// Takes ownership without calling Init; the caller hands over objects that are ready for use.
// Whatever was held before is destroyed.
void PlayerService::AdoptData(std::unique_ptr<PlayerData> data, std::unique_ptr<WeaponLoadoutData> loadout) {
    data_ = std::move(data);
    loadout_ = std::move(loadout);
}

// The format is known only at run time, hence fmt::runtime; a malformed one throws instead of
// failing to compile.
std::string PlayerService::Path(const std::string& format, std::string_view name) const {
    return fmt::format(fmt::runtime(format), name);
}

void PlayerService::Load(const std::string& path, std::function<void(AssetBundleInfo*)> done) {
    // A load that lands after a tear-down (or a newer build) belongs to a battle that is gone.
    auto guarded = [this, generation = buildGeneration_, path,
                    done = std::move(done)](AssetBundleInfo* info) {
        // The number was copied when the load was requested. If it was 3 and TearDown has since
        // made it 4, the result is dropped before done runs, so nothing is instantiated for the
        // old battle.
        if (generation != buildGeneration_) return;
        if (info == nullptr) engine::Log::Warn("player: '{}' did not load; the player build waits", path);
        // A failed load still reaches done with null, so each handler tests info before using it.
        done(info);
    };
    if (hooks_.load) {
        hooks_.load(path, std::move(guarded));
        return;
    }
    AssetBundleManager::Instance().Load(path, std::move(guarded));
}

engine::Transform* PlayerService::ObjectLayer() const {
    if (hooks_.objectLayer) return hooks_.objectLayer();
    return PanelService::Instance().GetLayer(kObjectLayer);
}

bool PlayerService::IsGameRunning() const {
    if (hooks_.isGameRunning) return hooks_.isGameRunning();
    return GlobalState::GameState == AppNotification::GameStart ||
           GlobalState::GameState == AppNotification::GameContinue;
}

// Missing data counts as dead, which makes the requests below refuse before anything is loaded.
bool PlayerService::IsDead() const {
    return data_ == nullptr || data_->GetIsDead();
}

// Prefers the state number held by the animator and falls back to the unit's own State without a
// controller. The two can differ, so check which one a caller tests.
PlayerStateKind PlayerService::AnimState() const {
    const PlayerUnit* unit = Player.Get();
    if (unit == nullptr) return PlayerStateKind::None;
    if (unit->BodyAnimator && unit->BodyAnimator->HasController()) {
        return static_cast<PlayerStateKind>(unit->BodyAnimator->GetInteger("GameUserFsmState"));
    }
    return unit->State;
}

bool PlayerService::IsSniperGun() const {
    return loadout_ != nullptr && loadout_->IsSniperInHand();
}

// --- build -------------------------------------------------------------------------------------------------

void PlayerService::BuildPlayer() {
    if (!HasData()) {
        engine::Log::Error("player: build asked before the player data was loaded");
        return;
    }
    // Raised before the first Load, because Load copies the number; results of an earlier build
    // stop counting from here on.
    ++buildGeneration_;
    KillCamLoaded = {false, false};
    PlayerChainDone = false;
    finished_ = false;
    IdleRotation = {0.0f, -90.0f, 0.0f};
    RunRotation = {0.0f, -70.0f, 0.0f};
    // Starts the long chain. The kill-cam loads below do not depend on it and may finish before or
    // after it.
    Load(Path(PlayerPath, data_->GetSkinModelName()), [this](AssetBundleInfo* info) { OnBodyLoaded(info); });
    KillCamLoaded = {false, false};
    Load(Path(KillCamPath, AutoKillCamName), [this](AssetBundleInfo* info) { OnKillCamLoaded(0, info); });
    Load(Path(KillCamPath, SniperKillCamName), [this](AssetBundleInfo* info) { OnKillCamLoaded(1, info); });
}

void PlayerService::OnBodyLoaded(AssetBundleInfo* info) {
    // Created inactive and switched on after PlayerUnit is found, so a wrong template is destroyed
    // without having been activated.
    engine::GameObject* go = info != nullptr ? info->InstantiateActive(false) : nullptr;
    if (go == nullptr) return;
    PlayerUnit* unit = go->GetComponent<PlayerUnit>();
    if (unit == nullptr) {
        engine::Log::Error("player: the body template has no PlayerUnit; the build stops");
        engine::Destroy(go);
        return;
    }
    go->SetActive(true);
    // The agent stays off while the body is parented and turned; LoadMainGun turns it on again
    // once PlacePlayer is done.
    if (unit->Agent) unit->Agent->SetEnabled(false);
    go->GetTransform().SetParent(ObjectLayer(), false);
    TransformUtil::ResetLocal(go->GetTransform());
    unit->SetFsmKey(PlayerUnit::kDefaultFsmKey);
    // The callbacks are filled in before Setup hands the unit to the state machine manager, so
    // they are there when a state asks for them.
    ConnectUnit(*unit);
    Player = unit;
    // Without a manager the unit gets no state machine, but the loading goes on.
    if (FsmManager* manager = hooks_.fsmManager ? hooks_.fsmManager() : GameBootstrap::PlayerFsmManager()) {
        unit->Setup(*manager, SceneService::Instance().GetCurrentArea());
    }
    unit->ApplyDuskColour();
    Load(Path(PlayerPath, ShadowName), [this](AssetBundleInfo* shadow) { OnShadowLoaded(shadow); });
}

void PlayerService::OnShadowLoaded(AssetBundleInfo* info) {
    engine::GameObject* go = info != nullptr ? info->Instantiate() : nullptr;
    // The next step is started from the end of this handler, so a shadow that does not load ends
    // the chain and the battle start keeps waiting.
    if (go == nullptr) return;
    Shadow = go->GetComponent<ProjectorShadowRenderer>();
    go->GetTransform().SetParent(ObjectLayer(), false);
    Load(Path(PlayerPath, data_->GetHandModelName()),
         [this](AssetBundleInfo* hands) { OnHandsLoaded(hands); });
}

void PlayerService::OnHandsLoaded(AssetBundleInfo* info) {
    engine::GameObject* go = info != nullptr ? info->InstantiateActive(false) : nullptr;
    if (go == nullptr) return;
    Hands = go->GetComponent<PlayerArmsModel>();
    engine::Transform* parent = camera_.cameraParent();
    // The hands hang under the battle camera to move with the view; without a camera they go to
    // the object layer.
    go->GetTransform().SetParent(parent != nullptr ? parent : ObjectLayer(), false);
    TransformUtil::ResetLocal(go->GetTransform());
    if (PlayerArmsModel* hands = Hands.Get()) {
        hands->Awake();
        hands->ResetTint();
    }
    // Placement waits for the hands step because body and shadow both exist by then, and it
    // precedes the main gun because that step enables the agent.
    PlacePlayer();
    LoadMainGun();
}

void PlayerService::PlacePlayer() {
    PlayerUnit* unit = Player.Get();
    if (unit == nullptr) return;
    SceneAreaData& area = SceneService::Instance().GetCurrentArea();
    engine::Transform& body = unit->GetTransform();
    // Without a spawn point the yaw set by BuildPlayer, -90, is used.
    float yaw = IdleRotation.y;
    if (PlayerSpawnPoint* start = area.playerStartPoint.Get()) {
        body.SetRotation(start->GetTransform().Rotation());
        yaw = glm::degrees(glm::eulerAngles(start->GetTransform().Rotation()).y);
    }
    camera_.setFollowTarget(body, unit->Side());
    if (ProjectorShadowRenderer* shadow = Shadow.Get()) {
        if (engine::Transform* projector = area.sceneProjectorShadow.Get()) {
            shadow->GetTransform().SetRotation(projector->Rotation());
        }
        if (unit->ShadowAnimator) shadow->followObject = &unit->ShadowAnimator->GetTransform();
    }
    // Idle and run rotation both become the start yaw, replacing the differing defaults from
    // BuildPlayer. A spawn yaw of 30 gives (0, 30, 0) for both, and setting the body from it drops
    // the marker's pitch and roll.
    RunRotation = IdleRotation = {0.0f, yaw, 0.0f};
    body.SetRotation(Euler(IdleRotation));
}

void PlayerService::LoadMainGun() {
    const int id = loadout_->GetMainId();
    // The id in hand is set first, since the current-gun lookups depend on it; a lent main gun is
    // picked up here through GetMainId.
    loadout_->SetWeaponInHand(id);
    const GunConfigRow& row = loadout_->GetGunConfig(id);
    camera_.applyGun(row);
    if (AudioService::HasInstance()) AudioService::Instance().PreloadBattleSound(row.ShotSound, true);
    Load(Path(GunPath, loadout_->GetGunModelName(GunSlot::Main)),
         [this](AssetBundleInfo* info) { OnMainGunLoaded(info); });
    if (PlayerUnit* unit = Player.Get(); unit != nullptr && unit->Agent) {
        // Enabled but stopped: the agent is ready on the placed body without moving it.
        unit->Agent->SetEnabled(true);
        unit->Agent->isStopped = true;
    }
}

void PlayerService::OnMainGunLoaded(AssetBundleInfo* info) {
    PlayerUnit* unit = Player.Get();
    engine::GameObject* go = info != nullptr ? info->Instantiate() : nullptr;
    if (go == nullptr || unit == nullptr) return;
    GunModel* gun = go->GetComponent<GunModel>();
    if (gun == nullptr) {
        engine::Log::Error("player: gun template '{}' has no GunModel; the build stops", go->Name());
        return;
    }
    const int id = loadout_->GetMainId();
    const GunConfigRow& row = loadout_->GetGunConfig(id);
    const bool dusk = SceneService::Instance().IsDusk();
    gun->gunId = id;
    gun->isMain = true;
    gun->ApplyDuskTint(dusk);
    go->GetTransform().SetParent(unit->HandMount.Get(), false);
    // The gun exists twice: the original goes into the body's hand and this copy is shown with the
    // first-person hands.
    engine::GameObject& viewCopy = engine::Instantiate(*go, nullptr);
    GunModel* view = viewCopy.GetComponent<GunModel>();
    ViewModelGun = view;
    view->gunId = id;
    view->isMain = true;
    view->ApplyDuskTint(dusk);
    SetViewModelTransform(row, *view, data_->GetSkinConfig());
    // The layer reaches the children present now; the muzzle flash arrives later and gets its
    // layer in LoadFlash.
    SetFirstPersonLayer(viewCopy.GetTransform());
    // Shots start where the player sees the muzzle: on the first-person copy.
    gun->muzzlePoint = view->muzzlePoint;
    gun->shellPoint = view->shellPoint;
    MainGun = gun;
    // Must precede SetGunTransform, which compares against CurrentGun to choose between the hand
    // and the holster position.
    CurrentGun = gun;
    SetGunTransform(row, *gun);
    unit->Weapon = gun;
    // The second gun starts loading only after this gun's flash is attached, so a missing flash
    // also holds up the second gun.
    LoadFlash(*gun, [this] { LoadSecondGun(); });
}

void PlayerService::LoadFlash(GunModel& gunModel, std::function<void()> next) {
    const GunConfigRow& row = loadout_->GetGunConfig(gunModel.gunId);
    // A handle, because the gun can be destroyed while its flash is still loading; the callback
    // then finds null and stops.
    engine::Handle<GunModel> gun(&gunModel);
    Load(Path(MuzzleFlashPath, row.MuzzleFlashName), [this, gun,
                                                      next = std::move(next)](AssetBundleInfo* info) {
        engine::GameObject* go = info != nullptr ? info->Instantiate() : nullptr;
        GunModel* model = gun.Get();
        if (go == nullptr || model == nullptr) return;
        engine::Transform* muzzle = model->muzzlePoint.Get();
        // For the main gun this muzzle belongs to the first-person copy, as OnMainGunLoaded
        // redirected it, so the flash appears in the player's view.
        go->GetTransform().SetParent(muzzle != nullptr ? muzzle : &model->GetTransform(), false);
        TransformUtil::ResetLocal(go->GetTransform());
        if (auto* flash = go->GetComponent<MuzzleFlash>()) {
            // One flash lasts one shot interval, taken when the flash is loaded; a tuning change
            // after that does not reach it here.
            flash->duration = WeaponFireParamService::Instance().GetShotInterval(*loadout_, model->gunId);
            model->muzzleFlash = flash;
        }
        // The second gun's flash stays on its own model and keeps its layer.
        if (model == MainGun.Get()) SetFirstPersonLayer(go->GetTransform());
        LoadTracer(*model, next);
    });
}

void PlayerService::LoadTracer(GunModel& gun, std::function<void()> next) {
    // The pools load the tracer and casing templates themselves and fill from them as they arrive.
    if (!Pools) Pools = std::make_unique<ShotVisualPools>(ObjectLayer());
    // Both guns preload into the same pools. The next step runs straight away, so the battle start
    // does not wait for tracer or casing templates.
    Pools->Preload(loadout_->GetGunConfig(gun.gunId).BulletName);
    next();
}

void PlayerService::LoadSecondGun() {
    const GunConfigRow& row = loadout_->GetGunConfig(loadout_->GetSecondaryId());
    if (AudioService::HasInstance()) AudioService::Instance().PreloadBattleSound(row.ShotSound, false);
    Load(Path(GunPath, loadout_->GetGunModelName(GunSlot::Secondary)),
         [this](AssetBundleInfo* info) { OnSecondGunLoaded(info); });
}

void PlayerService::OnSecondGunLoaded(AssetBundleInfo* info) {
    PlayerUnit* unit = Player.Get();
    engine::GameObject* go = info != nullptr ? info->Instantiate() : nullptr;
    if (go == nullptr || unit == nullptr) return;
    GunModel* gun = go->GetComponent<GunModel>();
    if (gun == nullptr) {
        engine::Log::Error("player: gun template '{}' has no GunModel; the build stops", go->Name());
        return;
    }
    const int id = loadout_->GetSecondaryId();
    gun->gunId = id;
    gun->isMain = false;
    gun->ApplyDuskTint(SceneService::Instance().IsDusk());
    go->GetTransform().SetParent(unit->BackMount.Get(), false);
    SecondGun = gun;
    // CurrentGun is still the main gun at this point, so this one takes its holster position on
    // the back.
    SetGunTransform(loadout_->GetGunConfig(id), *gun);
    LoadFlash(*gun, [this] {
        // Marks the long chain as complete; if the kill-cam guns arrived earlier, the next call
        // starts the battle.
        PlayerChainDone = true;
        TryAllLoadFinish();
    });
}

// Index 0 is the automatic gun's model and 1 the sniper's. The model stays inactive until KillShot
// shows it. A failed load leaves its flag false, and the start then keeps waiting.
void PlayerService::OnKillCamLoaded(int index, AssetBundleInfo* info) {
    engine::GameObject* go = info != nullptr ? info->InstantiateActive(false) : nullptr;
    if (go == nullptr) return;
    go->GetTransform().SetParent(ObjectLayer(), false);
    (index == 0 ? AutoKillCam : SniperKillCam) = go;
    KillCamLoaded[static_cast<std::size_t>(index)] = true;
    TryAllLoadFinish();
}

void PlayerService::TryAllLoadFinish() {
    // Called from both loading sides, so whichever finishes last passes this test. The finished
    // flag keeps a further call from starting the same battle twice.
    if (finished_ || !PlayerChainDone || !KillCamLoaded[0] || !KillCamLoaded[1]) return;
    finished_ = true;
    AllLoadFinish();
}

void PlayerService::AllLoadFinish() {
    ++allLoadFinishCount_;
    CurrentSlot = GunSlot::Main;
    // The hook replaces ResetData entirely; whoever sets it takes over health and ammunition as
    // well.
    if (hooks_.resetData) {
        hooks_.resetData();
    } else {
        ResetData();
    }
    // A lent secondary is put in hand at once. The remembered starting slot counts only if no main
    // gun is lent, so that a lent main gun is the one shown first. This follows the reset, whose
    // refill assumes the main gun is in hand; the swap then exchanges the full counters.
    if (loadout_->IsSecondaryTrialActive() ||
        (loadout_->StartsWithSecondary() && !loadout_->IsMainTrialActive())) {
        SwapGunModels();
    }
    PlayerUnit* unit = Player.Get();
    if (unit != nullptr) unit->PrepareShadow();
    engine::Log::Info("player: built with guns {} and {}, starting with slot {}", loadout_->GetMainId(),
                      loadout_->GetSecondaryId(), static_cast<int>(CurrentSlot));
    // Listeners hear of the finished player before it starts its first run to cover.
    Facade::Instance().SendNotification(AppNotification::LoadPlayerFinish);
    if (unit != nullptr) unit->ChangeState(PlayerStateKind::RunToCover);
}

void PlayerService::SwapGunModels() {
    PlayerUnit* unit = Player.Get();
    GunModel* previous = CurrentGun.Get();
    // Compares the id in hand from before the switch: the main gun gives way to the second,
    // anything else to the main gun.
    if (loadout_->GetCurrentWeaponId() == loadout_->GetMainId()) {
        CurrentGun = SecondGun;
        CurrentSlot = GunSlot::Secondary;
    } else {
        CurrentGun = MainGun;
        CurrentSlot = GunSlot::Main;
    }
    // From here the loadout names the new gun. The comparison above needs the old id, while the
    // transform and camera calls below need the new row.
    loadout_->SwitchCurrentWeapon();
    if (GunModel* current = CurrentGun.Get(); current != nullptr && unit != nullptr) {
        current->GetTransform().SetParent(unit->HandMount.Get(), false);
        SetGunTransform(loadout_->GetCurrentGunConfig(), *current);
    }
    // CurrentGun already points elsewhere, so SetGunTransform gives the previous gun its holster
    // position. If both handles name one model, it stays in the hand.
    if (previous != nullptr && previous != CurrentGun.Get() && unit != nullptr) {
        previous->GetTransform().SetParent(unit->BackMount.Get(), false);
        SetGunTransform(loadout_->GetGunConfig(previous->gunId), *previous);
    }
    if (unit != nullptr) unit->Weapon = CurrentGun;
    camera_.applyGun(loadout_->GetCurrentGunConfig());
    // Comes after SwitchCurrentWeapon because it also records, from the id now in hand, which gun
    // the next battle starts with.
    loadout_->SwapAmmoOnSwitch();
}

void PlayerService::SetGunTransform(const GunConfigRow& row, GunModel& gun) {
    engine::Transform& t = gun.GetTransform();
    const bool inHand = CurrentGun.Get() == &gun;
    t.SetLocalRotation(Euler(Vec3(row.HandRotation)));
    const glm::vec3 offset = HasData() ? Vec3(data_->GetSkinConfig().GunOffset) : glm::vec3(0.0f);
    // Hand and holster differ in position alone; the skin's offset is added to either. A holster
    // position (0, 1, 0) with offset (0, 0.1, 0) gives (0, 1.1, 0).
    t.SetLocalPosition(Vec3(inHand ? row.HandPosition : row.HolsterPosition) + offset);
    t.SetLocalScale(glm::vec3(static_cast<float>(row.HandScale)));
}

void PlayerService::SetViewModelTransform(const GunConfigRow& row, GunModel& gun, const SkinConfigRow& skin) {
    engine::Transform& t = gun.GetTransform();
    if (PlayerArmsModel* hands = Hands.Get(); hands != nullptr && hands->weaponMount) {
        t.SetParent(hands->weaponMount.Get(), false);
    }
    const float shootScale = static_cast<float>(skin.GunShootScale);
    t.SetLocalRotation(Euler(Vec3(row.ViewModelRotation) + Vec3(skin.GunShootRotation)));
    t.SetLocalScale(glm::vec3(static_cast<float>(row.ViewModelScale) * shootScale));
    // The skin's scale stretches the row's position along with the model, but the skin's own
    // offset is added unscaled: 0.2 * 1.5 + 0.1 = 0.4 on one axis.
    t.SetLocalPosition(Vec3(row.ViewModelPosition) * shootScale + Vec3(skin.GunShootPosition));
}

void PlayerService::SetFirstPersonLayer(engine::Transform& root) {
    // Looked up once per process; an unknown layer name falls back to layer 0.
    static const int layer = engine::LayerFromName("PlayerArm").value_or(0);
    root.GetGameObject().SetLayer(layer);
    for (int i = 0; i < root.ChildCount(); ++i) SetFirstPersonLayer(*root.GetChild(i));
}

void PlayerService::SetHandsVisible(bool show) {
    // Compared first so that SetActive runs on a real change only.
    if (PlayerArmsModel* hands = Hands.Get();
        hands != nullptr && hands->GetGameObject().ActiveSelf() != show) {
        hands->GetGameObject().SetActive(show);
    }
}

void PlayerService::SetTrialWeapon(int gunId) {
    if (!HasData()) return;
    // Kind 1 is lent to the main slot, any other kind to the secondary. The build reads these ids
    // while loading the guns, so a trial set afterwards changes the ids but not the models already
    // built.
    if (loadout_->GetGunConfig(gunId).Kind == 1) {
        loadout_->SetTrialMainGun(gunId);
    } else {
        loadout_->SetTrialSecondaryGun(gunId);
    }
    // TODO: the play statistics' weapon-in-use id is not recorded yet.
}

void PlayerService::ResetTrialWeapon() {
    if (HasData()) loadout_->ResetTrial();
}

void PlayerService::TearDown() {
    // Raised first, so loads still under way cannot add objects to a battle being removed. Player
    // data and loadout are kept for the next build.
    ++buildGeneration_;
    for (engine::Handle<GunModel>* gun : {&SecondGun, &MainGun, &ViewModelGun}) {
        if (GunModel* model = gun->Get()) engine::Destroy(&model->GetGameObject());
        gun->Reset();
    }
    CurrentGun.Reset();
    if (PlayerUnit* unit = Player.Get()) {
        // The unit's timers and state machine are stopped while it still exists, so neither runs
        // on after the object is destroyed.
        unit->CancelTimers();
        if (Pools) Pools->DestroyAll();
        unit->ShutdownFsm();
        engine::Destroy(&unit->GetGameObject());
    }
    Pools.reset();
    Player.Reset();
    // The pending callback would refill the magazine and clear the reload flag in whatever battle
    // comes next.
    ReloadTimer.Cancel();
    ReloadTimer = {};
    InvincibleTimer.Cancel();
    InvincibleTimer = {};
    IsInvincible = false;
    // Cancelled so that a death just before leaving cannot report a failed game later.
    FailTimer.Cancel();
    FailTimer = {};
    if (ProjectorShadowRenderer* shadow = Shadow.Get()) engine::Destroy(&shadow->GetGameObject());
    if (PlayerArmsModel* hands = Hands.Get()) engine::Destroy(&hands->GetGameObject());
    for (engine::Handle<engine::GameObject>* cam : {&AutoKillCam, &SniperKillCam}) {
        if (engine::GameObject* go = cam->Get()) engine::Destroy(go);
        cam->Reset();
    }
    Shadow.Reset();
    Hands.Reset();
    KeepLifeBar = false;
}

// --- requests ----------------------------------------------------------------------------------------------

void PlayerService::ConnectUnit(PlayerUnit& unit) {
    // The lambdas read the service's members when called, not now. That matters for the rotations,
    // which PlacePlayer sets after this point, and it means the service must outlive the unit.
    PlayerUnitLink& link = unit.Link();
    link.runRotation = [this] { return Euler(RunRotation); };
    link.idleRotation = [this] { return Euler(IdleRotation); };
    link.onPointerDown = [this] { OnPointerDown(); };
    link.swapGunModels = [this] { SwapGunModels(); };
    link.requestReload = [this] { RequestReload(); };
    link.returnToCover = [this] { ReturnToCover(); };
    link.tryFire = [this] { TryFire(); };
    link.ceaseFire = [this] { CeaseFire(); };
    link.resolveShot = [this] { ResolveShot(); };
    link.consumeAmmo = [this] { loadout_->ConsumeAmmo(); };
    link.isAimOnEnemy = [this] { return Aim.onEnemy; };
    link.canShootTarget = [this] { return CanShootTarget(); };
    link.isSniperGun = [this] { return IsSniperGun(); };
    link.isMagazineEmpty = [this] { return loadout_->IsAmmoEmpty(); };
    link.shotInterval = [this] {
        return WeaponFireParamService::Instance().GetShotInterval(*loadout_, loadout_->GetCurrentWeaponId());
    };
    link.recoilSeconds = [this] { return static_cast<float>(loadout_->GetCurrentGunConfig().RecoilSeconds); };
    link.standUpTimeFactor = [this] {
        return static_cast<float>(loadout_->GetCurrentGunConfig().StandUpTimeFactor);
    };
    link.voiceKind = [this] { return data_->GetSkinConfig().VoiceKind; };
    link.tutorialStep = [this] { return hooks_.tutorialStep(); };
    link.shouldOfferStartSkill = [this] { return hooks_.shouldOfferStartSkill(); };
    link.onPlayerMoved = [this] {
        if (hooks_.onPlayerMoved) hooks_.onPlayerMoved();
    };
    link.isDusk = [] { return SceneService::Instance().IsDusk(); };
    link.shownHands = [this]() -> PlayerArmsModel* {
        PlayerArmsModel* hands = Hands.Get();
        // Hands that exist but are hidden count as absent for the unit.
        return hands != nullptr && hands->GetGameObject().ActiveInHierarchy() ? hands : nullptr;
    };
    link.realTime = [] { return RealTimeNow(); };
    // The level tip after the first run to cover: the level title ("Level {0}") of the selected level.
    link.levelTip = [] {
        std::string text = LocalizedTexts::BattleLevelTitle;
        // Replaces the three characters of the placeholder: at level 12, "Level {0}" becomes
        // "Level 12". A text without it is returned unchanged.
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(LevelProgressService::Instance().GetSelectedLevel()));
        return text;
    };
    // The unit reaches the camera through the service, so hooks connected after the build still apply.
    PlayerCameraHooks& camera = unit.Camera();
    camera.leaveAimView = [this] { camera_.leaveAimView(); };
    camera.startMove = [this](int side) { camera_.startMove(side); };
    camera.shotRecoil = [this] { camera_.shotRecoil(); };
    camera.isDragging = [this] { return camera_.isDragging(); };
    camera.viewCentre = [this] { return camera_.viewCentre(); };
    camera.forward = [this] { return camera_.forward(); };
}

// The view is opened before the camera hears of the press. With a sniper this succeeds only while
// the aim rests on an enemy.
void PlayerService::OnPointerDown() {
    if (IsDead() || !Player) return;
    if (IsSniperGun()) {
        OpenSniperCamera();
    } else {
        OpenAimCamera();
    }
    camera_.pointerDown();
}

void PlayerService::OnDrag() {
    // The camera turns first, then the scope is tried again. A drag that began beside an enemy can
    // thus open the scope once the aim ray has found one.
    camera_.drag();
    OpenSniperCamera();
}

void PlayerService::OnPointerUp() {
    if (!IsSniperGun()) ReturnToCover();
    camera_.pointerUp();
    // The rig is asked to fire only with an enemy under the crosshair. If it did fire, the return
    // to cover is left out here so the shot can play.
    if (!(Aim.onEnemy && camera_.fireOnRelease())) ReturnToCover();
}

void PlayerService::OpenAimCamera() {
    PlayerUnit* unit = Player.Get();
    if (unit == nullptr || !IsGameRunning() || AnimState() != PlayerStateKind::InCover || unit->IsReloading)
        return;
    camera_.enterAimView();
    // Aiming starts from cover alone, as tested above; the unit is given StandUp with AimWait as
    // the second state.
    unit->ChangeState(PlayerStateKind::StandUp, PlayerStateKind::AimWait);
}

void PlayerService::OpenSniperCamera() {
    // The aim-view test keeps repeated drags from entering the view again.
    if (!IsGameRunning() || camera_.isInAimView() || !IsSniperGun() || !Aim.onEnemy) return;
    OpenAimCamera();
}

// Refuses a single case: an enemy whose death shots are done. Scenery, missiles and hitboxes
// without an owner may be shot at.
bool PlayerService::CanShootTarget() const {
    const engine::Collider* collider = Aim.collider.Get();
    const EnemyHitbox* hitbox =
        collider != nullptr ? collider->GetGameObject().GetComponent<EnemyHitbox>() : nullptr;
    if (hitbox == nullptr || hitbox->isMissile) return true;
    return hitbox->owner == nullptr || !hitbox->owner->IsDeathShotsDone();
}

void PlayerService::TryFire() {
    PlayerUnit* unit = Player.Get();
    if (IsDead() || unit == nullptr || AnimState() != PlayerStateKind::AimWait || unit->IsReloading) return;
    // Snipers fire through SniperFire instead, so this path must not fire for them.
    if (loadout_->GetCurrentGunConfig().Kind == kGunKindSniper) return;
    OpenFire();
}

void PlayerService::CeaseFire() {
    PlayerUnit* unit = Player.Get();
    // Tests the unit's own State, so a stop request leaves any state other than Fire alone.
    if (unit != nullptr && unit->State == PlayerStateKind::Fire) unit->ChangeState(PlayerStateKind::AimWait);
}

// The common end of TryFire and SniperFire: both reach the magazine and interval tests here, and
// true means the unit was sent into Fire.
bool PlayerService::OpenFire() {
    PlayerUnit* unit = Player.Get();
    if (IsDead() || unit == nullptr) return false;
    // An empty magazine never opens fire: it asks for the reload instead.
    if (loadout_->IsAmmoEmpty()) {
        RequestReload();
        return false;
    }
    const float interval =
        WeaponFireParamService::Instance().GetShotInterval(*loadout_, loadout_->GetCurrentWeaponId());
    // With an interval of 0.25 and the last shot at 10.0, a call at 10.125 is refused and one at
    // 10.25 passes. The time of the last shot is not written here.
    if (RealTimeNow() - static_cast<double>(unit->LastShotTime) < static_cast<double>(interval)) return false;
    unit->ChangeState(PlayerStateKind::Fire);
    // Sent on each successful opening of fire, not just the first; ignoring repeats is up to the
    // receiver.
    EnemySide().OnPlayerFirstShot();
    return true;
}

bool PlayerService::SniperFire() {
    PlayerUnit* unit = Player.Get();
    if (IsDead() || unit == nullptr) return false;
    // Comes before the state test, so pulling the trigger on an empty sniper asks for a reload
    // outside AimWait too.
    if (loadout_->IsAmmoEmpty()) {
        RequestReload();
        return false;
    }
    if (AnimState() != PlayerStateKind::AimWait || unit->IsReloading) return false;
    if (loadout_->GetCurrentGunConfig().Kind == 1) return false;
    return OpenFire();
}

void PlayerService::ReturnToCover() {
    PlayerUnit* unit = Player.Get();
    if (IsDead() || unit == nullptr) return;
    if (loadout_->IsAmmoEmpty()) {
        // The reload brings the unit back to cover itself, so no state change is made here.
        RequestReload();
        return;
    }
    const PlayerStateKind state = AnimState();
    // These states already lead to a cover point; forcing InCover would cut the run short.
    if (state == PlayerStateKind::RunToCover || state == PlayerStateKind::EnterCover ||
        state == PlayerStateKind::Relocate) {
        return;
    }
    camera_.leaveAimView();
    if (state == PlayerStateKind::AimWait || state == PlayerStateKind::Fire) {
        // From an exposed state the unit is given AimWait ahead of InCover, rather than InCover
        // alone.
        unit->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::InCover);
    } else {
        unit->ChangeState(PlayerStateKind::InCover);
    }
}

bool PlayerService::RequestReload() {
    PlayerUnit* unit = Player.Get();
    // A dead, busy or already reloading player and a full magazine are refused. The return value
    // tells whether a reload began.
    if (IsDead() || unit == nullptr || unit->IsReloading || IsBusyState(AnimState()) ||
        loadout_->IsMagazineFull()) {
        return false;
    }
    // Set before the state change, since opening the aim view and firing both refuse while it is
    // true.
    unit->IsReloading = true;
    const GunConfigRow& row = loadout_->GetCurrentGunConfig();
    const float seconds = static_cast<float>(row.ReloadSeconds);
    ReloadTimer.Cancel();
    const int magazine = loadout_->GetWeaponData(loadout_->GetCurrentWeaponId()).GetBattleMagazine();
    // Announces the full magazine and the duration at the start, with the final flag true where
    // ordinary ammunition messages send false. The real counter stays unchanged until the timer
    // ends.
    Facade::Instance().SendNotification(PlayerNotification::BattleHudAmmo,
                                        BodyArray{BodyValue(magazine), BodyValue(false), BodyValue(seconds),
                                                  BodyValue(loadout_->GetOtherAmmo()), BodyValue(true)});
    // The unit may be destroyed before the timer ends, so it is held by handle and not by pointer.
    engine::Handle<PlayerUnit> handle(unit);
    ReloadTimer = engine::Timers().Once(seconds, [this, handle] {
        if (PlayerUnit* u = handle.Get()) u->IsReloading = false;
        ReloadTimer = {};
        // Fills the magazine of the gun in hand at that moment; RequestWeaponSwitch stops a
        // running reload first, so the other gun does not gain the rounds.
        loadout_->ReloadAmmo();
    });
    camera_.leaveAimView();
    if (IsExposedState(AnimState())) {
        unit->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::InCover);
    } else {
        unit->ChangeState(PlayerStateKind::InCover);
    }
    return true;
}

// Gives up the reload without adding rounds: the counter was not touched at its start, so 3 rounds
// before remain 3 after.
void PlayerService::StopReload() {
    ReloadTimer.Cancel();
    ReloadTimer = {};
    if (PlayerUnit* unit = Player.Get()) unit->IsReloading = false;
    Facade::Instance().SendNotification(PlayerNotification::BattleHudStopReload);
}

bool PlayerService::RequestWeaponSwitch(GunSlot slot) {
    PlayerUnit* unit = Player.Get();
    if (IsDead() || unit == nullptr || slot == CurrentSlot) return false;
    // A refused switch keeps a running reload: the busy test comes before the reload is stopped.
    if (IsBusyState(AnimState())) return false;
    if (unit->IsReloading) StopReload();
    camera_.leaveAimView();
    if (IsExposedState(AnimState())) {
        // Only the state changes here. Models, ids and counters are exchanged when the unit calls
        // link.swapGunModels, and CurrentSlot keeps the old slot until then.
        unit->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::SwapWeapon);
    } else {
        unit->ChangeState(PlayerStateKind::SwapWeapon);
    }
    return true;
}

bool PlayerService::RequestCoverMove() {
    PlayerUnit* unit = Player.Get();
    // Both the animator's state and the unit's own are tested, because they may disagree just
    // after a change; a second press in that gap is refused too.
    if (IsDead() || unit == nullptr || IsBusyState(AnimState()) || IsBusyState(unit->State)) return false;
    if (IsExposedState(AnimState())) {
        unit->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::Relocate);
    } else {
        unit->ChangeState(PlayerStateKind::Relocate);
    }
    return true;
}

// --- aiming and shot resolution ----------------------------------------------------------------------------

IEnemySide& PlayerService::EnemySide() const {
    static NoEnemySide none;
    return enemySide_ != nullptr ? *enemySide_ : none;
}

void PlayerService::UpdateAimRay() {
    // Cleared before anything can return. On a miss the remaining Aim fields keep the values of
    // the last hit, so onEnemy is the one to test for a current target.
    Aim.onEnemy = false;
    engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    // The hook supplies the ray through the crosshair; without it the centre of the camera's view
    // is used.
    const auto [origin, direction] = hooks_.screenRay ? hooks_.screenRay(CrosshairPoint)
                                                      : std::pair{camera_.viewCentre(), camera_.forward()};
    const float radius = IsSniperGun() ? SniperProbeRadius : ProbeRadius;
    // Scenery layers are part of the cast so that they can be the nearest hit; the second mask
    // then sorts out which hits are enemies.
    static const std::uint32_t mask = engine::LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"});
    static const std::uint32_t enemies = engine::LayerMask({"FoeNpc", "ShieldNpc"});
    const auto hit = engine::Physics::Of(*world).SphereCast(origin, radius, direction, 5000.0f, mask);
    if (!hit) return;
    Aim.point = hit->point;
    Aim.normal = hit->normal;
    Aim.collider = hit->collider;
    Aim.distance = hit->distance;
    // Scenery and cover in front of an enemy block the shot.
    Aim.onEnemy = (engine::LayerBit(hit->layer) & enemies) != 0;
}

bool PlayerService::IsCrit() {
    // Uses the player's own random stream, which the metal sound and the kill-cam target also draw
    // from, so adding or moving a draw shifts the results after it.
    const int draw = BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 100);
    return IsCritDraw(data_->GetCritPercent(), draw);
}

void PlayerService::ResolveShot() {
    engine::Collider* collider = Aim.collider.Get();
    EnemyHitbox* hitbox =
        collider != nullptr ? collider->GetGameObject().GetComponent<EnemyHitbox>() : nullptr;
    // Drawn before the target is looked at, so a shot takes one crit draw whether it hits an
    // enemy, a shield or a wall.
    const bool crit = IsCrit();
    if (hitbox != nullptr && hitbox->owner != nullptr) {
        IShotTarget& owner = *hitbox->owner;
        // A shield takes no damage: it gets the metal sound, a bullet hole if the hook is set, and
        // a counted death hit on its owner.
        if (hitbox->isShield) {
            PlayMetalHitSound();
            if (hooks_.placeHole) hooks_.placeHole(Aim.point, &collider->GetTransform());
            owner.AddDeathHit();
        } else {
            const double attack = data_->GetAttack(*loadout_);
            // True for the shot that ends the battle: with 5 enemies and 4 kills, 5 == 4 + 1. The
            // target must also die from this attack and not be dead already.
            const bool final = EnemySide().GetWaveCount() == EnemySide().GetKillCount() + 1 &&
                               owner.WouldDie(attack, crit) && !owner.IsDead();
            const LevelConfigRow row = LevelConfigService::Instance().GetLevelConfigFor(
                LevelProgressService::Instance().GetSelectedLevel());
            // The slow kill needs a level without a boss whose row asks for it; other shots do
            // their damage at once.
            if (row.BossEnemyId == 0 && row.ShowKillCam == 1 && final) {
                KillShot(*hitbox, attack, crit);
                owner.killShot = true;
            } else {
                owner.HurtNormal(attack, hitbox->isHead, crit, Aim.point, hitbox->part);
                owner.killShot = false;
                PlayGunSound();
            }
        }
    } else if (hitbox != nullptr && hitbox->isMissile && hitbox->missile != nullptr) {
        // A missile's hitbox is handled apart from enemies and has the missile blown up instead of
        // damaged.
        hitbox->missile->ExplodeNow();
    }
    // Vibration, tracer and casing follow whatever the shot met, including plain scenery.
    PulseLight();
    SpawnTracer(Aim.point);
    SpawnShell();
}

void PlayerService::KillShot(EnemyHitbox& hitbox, double attack, bool crit) {
    if (hitbox.owner == nullptr) return;
    IShotTarget& owner = *hitbox.owner;
    Facade::Instance().SendNotification(PlayerNotification::BattleGoldClearAnim);
    // The kill lands when the bullet arrives; the enemy may be gone by then, so it is looked up again.
    auto land = [handle = engine::Handle<EnemyHitbox>(&hitbox), attack, crit, point = Aim.point] {
        // Attack, crit and hit point were copied at the moment of the shot, since Aim moves on
        // while the bullet flies.
        EnemyHitbox* box = handle.Get();
        if (box == nullptr || box->owner == nullptr) return;
        box->owner->HurtKillShot(attack, box->isHead, crit, point, box->part, &box->GetTransform());
    };
    engine::GameObject* gun = (IsSniperGun() ? SniperKillCam : AutoKillCam).Get();
    if (gun == nullptr) {
        // No kill-cam gun (not built, or gone): the shot still kills, there is just no flight to watch.
        engine::Log::Warn("player: no kill-cam gun for the final kill; it lands at once");
        land();
        return;
    }
    // The flight is watched from outside, so the first-person hands are hidden both here and in
    // the camera.
    SetHandsVisible(false);
    camera_.setHandsShown(false);
    engine::Transform* target = nullptr;
    // An even choice: 1 aims the flight at the chest, 0 at the head if there is one. If no target
    // results, the kill lands at once below.
    if (BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 2) == 1) {
        target = owner.Chest();
    } else if (EnemyHitbox* head = owner.HeadHitbox()) {
        target = &head->GetTransform();
    }
    // Starts at the hands, else one unit in front of the current gun, else at the world origin.
    glm::vec3 start{0.0f};
    if (PlayerArmsModel* hands = Hands.Get()) {
        start = hands->GetTransform().Position();
    } else if (GunModel* current = CurrentGun.Get()) {
        start = current->GetTransform().Position() + current->GetTransform().Forward();
    }
    gun->GetTransform().SetPosition(start);
    // Two nearly equal points have no direction; normalising that difference would produce invalid
    // numbers, so the rotation is left as it was.
    if (target != nullptr && glm::length(target->Position() - start) > 1e-4f) {
        gun->GetTransform().SetRotation(
            glm::quatLookAtLH(glm::normalize(target->Position() - start), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    gun->SetActive(true);
    // The kill is applied from one place: by the camera when the bullet arrives, or here when
    // there is no target or the camera declines.
    if (target == nullptr || !camera_.playKillCam(*gun, *target, land)) land();
}

void PlayerService::PlayGunSound() {
    const GunConfigRow& row = loadout_->GetCurrentGunConfig();
    // A set hook takes the place of the audio service, and without either the shot is silent.
    if (hooks_.playSound) {
        hooks_.playSound(row.ShotSound);
    } else if (AudioService::HasInstance()) {
        AudioService::Instance().PlaySound(row.ShotSound);
    }
}

void PlayerService::PlayMetalHitSound() {
    static constexpr std::array<const char*, 3> kSounds{
        "enemy_sound_Rp_hitMetal1", "enemy_sound_Rp_hitMetal2", "enemy_sound_Rp_hitMetal3"};
    // Range(0, 3) serves as the index into three names, so its upper end has to stay exclusive and
    // match the array's length.
    const char* name =
        kSounds[static_cast<std::size_t>(BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 3))];
    if (hooks_.playSound) {
        hooks_.playSound(name);
    } else if (AudioService::HasInstance()) {
        AudioService::Instance().PlaySound(name);
    }
}

void PlayerService::PulseLight() {
    // TODO: the developer panel's vibration override is not read; the gun's strength is used.
    HapticService::LightImpact(loadout_->GetCurrentGunConfig().VibrationStrength);
}

void PlayerService::SpawnTracer(const glm::vec3& hit) {
    GunModel* gun = CurrentGun.Get();
    if (!Pools || gun == nullptr) return;
    const engine::Transform* muzzle = gun->muzzlePoint.Get();
    // The main gun's muzzle point lies on the first-person copy, so the tracer leaves from where
    // the player sees the barrel; a gun without one uses its own position.
    const glm::vec3 from = muzzle != nullptr ? muzzle->Position() : gun->GetTransform().Position();
    const GunConfigRow& row = loadout_->GetGunConfig(gun->gunId);
    Pools->SpawnTracer(row.BulletName, from, hit,
                       static_cast<float>(WeaponFireParamService::Instance().GetBulletSpeed(row)));
}

void PlayerService::SpawnShell() {
    GunModel* gun = CurrentGun.Get();
    if (!Pools || gun == nullptr) return;
    const engine::Transform* point = gun->shellPoint.Get();
    const glm::vec3 at = point != nullptr ? point->Position() : gun->GetTransform().Position();
    // Casings face away from the run direction: a run yaw of 30 gives 210.
    Pools->SpawnShell(at, Euler(RunRotation + glm::vec3(0.0f, 180.0f, 0.0f)));
}

// --- damage, death, revive and cover threats ---------------------------------------------------------------

namespace {

// The cover hint's body: the side to move to (the other side of the threatened point) and whether it is
// urgent.
void SendCoverHint(const PlayerCoverPoint& point, bool urgent) {
    // The sign flip names the other side: a threatened Left point, -1, sends 1 for right.
    Facade::Instance().SendNotification(
        PlayerNotification::BattleHudCoverHint,
        BodyArray{BodyValue(-static_cast<int>(point.side)), BodyValue(urgent)});
}

}  // namespace

bool PlayerService::IsExposed() const {
    // Uses the unit's own State, not the animator's, so it follows a requested change directly.
    return Player && IsGameRunning() && IsExposedState(Player->State);
}

bool PlayerService::IsOutOfCover() const {
    if (!Player || !IsGameRunning()) return false;
    // States not listed, such as InCover, SwapWeapon and Death, count as being in cover.
    switch (Player->State) {
        case PlayerStateKind::RunToCover:
        case PlayerStateKind::Fire:
        case PlayerStateKind::EnterCover:
        case PlayerStateKind::StandUp:
        case PlayerStateKind::AimWait:
        case PlayerStateKind::Relocate:
            return true;
        default:
            return false;
    }
}

bool PlayerService::CanBeHitWhileMoving() const {
    // Relocate is the one state that protects a moving player from hits that ignore cover.
    return Player && Player->State != PlayerStateKind::Relocate;
}

CoverObstacle* PlayerService::GetCoverObstacle() const {
    const ObstacleTable& obstacles = SceneService::Instance().GetCurrentArea().obstacles;
    CoverObstacle* first = obstacles.At(0);
    CoverObstacle* second = obstacles.At(1);
    const PlayerUnit* unit = Player.Get();
    // With an obstacle or the unit missing there is nothing to compare: the first is returned if
    // it exists, else the second, which may be null.
    if (first == nullptr || second == nullptr || unit == nullptr) return first != nullptr ? first : second;
    const glm::vec3 at = unit->GetTransform().Position();
    const auto aim = [](const CoverObstacle& o) {
        const engine::Transform* hit = o.HitPoint();
        return hit != nullptr ? hit->Position() : o.GetTransform().Position();
    };
    // The nearer of the area's first two obstacles counts as the player's cover: distances 2 and 5
    // pick the first, and a tie picks the second.
    return glm::distance(aim(*first), at) < glm::distance(aim(*second), at) ? first : second;
}

bool PlayerService::IsCoverDestroyed() const {
    const CoverObstacle* obstacle = GetCoverObstacle();
    // No obstacle at all reads as not destroyed, so TakeDamage then still treats a hidden player
    // as covered.
    return obstacle != nullptr && obstacle->IsDestroyed();
}

engine::Transform* PlayerService::GetHitPoint() const {
    PlayerUnit* unit = Player.Get();
    if (unit == nullptr) return nullptr;
    // Enemies aim at the exposed point while the player is out, at the obstacle while it stands,
    // and at the body's cover point once it is gone.
    if (IsExposed()) return unit->ExposedHitPoint.Get();
    CoverObstacle* obstacle = GetCoverObstacle();
    if (obstacle == nullptr || obstacle->IsDestroyed()) return unit->CoverHitPoint.Get();
    engine::Transform* hit = obstacle->HitPoint();
    return hit != nullptr ? hit : &obstacle->GetTransform();
}

bool PlayerService::TakeDamage(int attack, const std::string& enemyId, bool crackScreen, bool ignoreCover) {
    const bool skillInvincible = enemyHooks_.isSkillInvincible
                                     ? enemyHooks_.isSkillInvincible()
                                     : BattleSkillService::Instance().IsInvincible();
    // Revive protection and the skill's are both tested before any sound or damage, and false
    // tells the caller that the hit did not count.
    if (IsInvincible || skillInvincible) return false;
    const bool reachable = IsExposed() || (ignoreCover && CanBeHitWhileMoving());
    if (!Player || !HasData() || data_->GetIsDead() || !IsGameRunning()) return false;
    // A player in cover can still be hit once that cover is destroyed. For example, InCover with
    // ignoreCover false gets through only in that case.
    if (!reachable && !IsCoverDestroyed()) return false;
    PlaySound("battle_sound_Rp_hit");
    // Health drops first, because ApplyDamage judges death and fills the HUD message from the new
    // value.
    data_->ReduceHp(attack);
    ApplyDamage(crackScreen);
    if (DamageDirectionService::HasInstance()) DamageDirectionService::Instance().ShowHurtTip(enemyId);
    HapticService::MediumImpactFor(45);
    if (!ignoreCover) camera_.hurtShake();
    return true;
}

void PlayerService::ApplyDamage(bool crackScreen) {
    if (!HasData()) return;
    PlayerData& data = *data_;
    if (data.CurrentHp <= 0) {
        // Set at once, so later hits and requests are refused while the failure message waits for
        // kFailDelay.
        data.IsDead = true;
        FailTimer.Cancel();
        FailTimer = engine::Timers().Once(kFailDelay, [this] {
            FailTimer = {};
            Facade::Instance().SendNotification(AppNotification::GameFail);
        });
    }
    ShowLifeBar();
    Facade::Instance().SendNotification(
        PlayerNotification::BattleHudPlayerHp,
        BodyArray{BodyValue(data.CurrentHp), BodyValue(data.MaxHp), BodyValue::None()});
    if (enemyHooks_.resetCombo) enemyHooks_.resetCombo();
    // At or below 30 % of the maximum, in whole numbers so that exactly 30 % counts.
    if (!data.IsDead && data.MaxHp > 0 &&
        static_cast<std::int64_t>(data.CurrentHp) * 10 <= static_cast<std::int64_t>(data.MaxHp) * 3) {
        if (hooks_.playLoop) {
            hooks_.playLoop(kLowHpLoop);
        } else if (AudioService::HasInstance()) {
            AudioService::Instance().PlayNamed(kLowHpLoop, true);
        }
    }
    if (crackScreen) Facade::Instance().SendNotification(PlayerNotification::BattleHudCrackedScreen);
}

void PlayerService::ShowLifeBar() {
    PlayerUnit* unit = Player.Get();
    engine::Transform* anchor = unit != nullptr ? unit->LifeBarAnchor.Get() : nullptr;
    // The bar needs an anchor on the unit, the health data and the overlay service; a missing one
    // skips it quietly.
    if (anchor == nullptr || !HasData() || !BattleOverlayService::HasInstance()) return;
    BattleOverlayService::Instance().ShowPlayerBar(*anchor, data_->CurrentHp, data_->MaxHp, KeepLifeBar);
}

bool PlayerService::IsHpBelowTipLevel() const {
    // The qualified name selects the free function; unqualified, the lookup would stop at this
    // member, which takes no argument.
    return HasData() && game::IsHpBelowTipLevel(*data_);
}

void PlayerService::Die() {
    PlayerUnit* unit = Player.Get();
    if (unit == nullptr) {
        engine::Log::Info("player: death asked without a player; nothing to do");
        return;
    }
    if (AudioService::HasInstance()) AudioService::Instance().StopAllSounds();
    if (engine::Transform* back = unit->BackMount.Get()) back->GetGameObject().SetActive(false);
    if (PanelService::HasInstance()) PanelService::Instance().HidePanel(kBattleHudPanel);
    camera_.showDeathView();
    // Movement and the aim rotation are ended before the Death state is entered, so the body does
    // not fall while still walking or twisted.
    if (unit->Agent) unit->Agent->isStopped = true;
    unit->ResetAimRotation();
    unit->ChangeState(PlayerStateKind::Death);
    if (BattleOverlayService::HasInstance()) BattleOverlayService::Instance().ResetBombWarnings();
    if (enemyHooks_.hideBombWarning) enemyHooks_.hideBombWarning();
}

void PlayerService::Respawn() {
    if (!Player || !HasData()) {
        engine::Log::Info("player: revive asked without a player; nothing to do");
        return;
    }
    // The order counts. ReturnToCover refuses a dead player and turns into a reload on an empty
    // magazine, so the reset goes first. Invincibility goes last, because the reset switches its
    // effect off.
    ResetData();
    ReturnToCover();
    StartInvincibility();
}

void PlayerService::ResetData() {
    if (!HasData()) return;
    data_->RestoreFullHp();
    SetInvincibleEffect(false);
    // Both magazines are filled and reported to the HUD, which makes this serve the battle start
    // and a revive alike.
    loadout_->RefillAllAmmo();
    CoverThreats.clear();
    GrenadeTarget.Reset();
    if (KeepLifeBar) ShowLifeBar();
}

void PlayerService::StartInvincibility() {
    // Without this, a timer left from an earlier start would end the new protection too soon.
    InvincibleTimer.Cancel();
    IsInvincible = true;
    SetInvincibleEffect(true);
    InvincibleTimer = engine::Timers().Once(InvincibleSeconds, [this] {
        InvincibleTimer = {};
        IsInvincible = false;
        SetInvincibleEffect(false);
    });
    Facade::Instance().SendNotification(PlayerNotification::BattleHudInvincible,
                                        BodyValue(InvincibleSeconds));
}

void PlayerService::SetInvincibleEffect(bool on) {
    if (PlayerUnit* unit = Player.Get()) unit->SetInvincibleEffect(on);
}

void PlayerService::PlayRingParticles() {
    if (PlayerUnit* unit = Player.Get()) unit->PlayRingParticles();
}

void PlayerService::KeepLifeBarShown() {
    // Stays set until TearDown, so later showings of the bar, including the one after a reset,
    // pass it on.
    KeepLifeBar = true;
    ShowLifeBar();
}

void PlayerService::AddCoverThreat(PlayerCoverPoint* point, const std::string& enemyId) {
    if (point == nullptr || enemyId.empty()) return;
    std::vector<std::string>& threats = CoverThreats[point];
    // The same enemy can be entered more than once, and each entry counts towards the threshold.
    threats.push_back(enemyId);
    // With a threshold of 3, the third entry sends the hint. A point under grenade threat sends
    // nothing here, as its urgent hint has already gone out, and its entries are kept.
    if (static_cast<int>(threats.size()) < ThreatThreshold || GrenadeTarget.Get() == point) return;
    // Emptied so that another hint needs the full number of entries again.
    threats.clear();
    SendCoverHint(*point, false);
}

void PlayerService::RemoveCoverThreat(PlayerCoverPoint* point, const std::string& enemyId) {
    if (point == nullptr || enemyId.empty()) return;
    const auto found = CoverThreats.find(point);
    if (found == CoverThreats.end()) return;
    std::vector<std::string>& threats = found->second;
    // Takes out one entry, so an enemy entered twice still counts once afterwards.
    if (const auto at = std::find(threats.begin(), threats.end(), enemyId); at != threats.end()) {
        threats.erase(at);
    }
}

void PlayerService::OnGrenadeThreat(PlayerCoverPoint* point) {
    if (point == nullptr) return;
    // Remembered so that AddCoverThreat does not follow with a plain hint for the same point;
    // ClearGrenadeThreat or ResetData lifts this.
    GrenadeTarget = point;
    SendCoverHint(*point, true);
}

void PlayerService::OnBossMissileThreat(PlayerCoverPoint* point) {
    // Sends the same urgent hint as a grenade but leaves GrenadeTarget alone, so plain hints for
    // the point are not held back.
    if (point != nullptr) SendCoverHint(*point, true);
}

void PlayerService::ClearGrenadeThreat() {
    GrenadeTarget.Reset();
}

void PlayerService::PlaySound(std::string_view name) {
    if (hooks_.playSound) {
        hooks_.playSound(name);
    } else if (AudioService::HasInstance()) {
        AudioService::Instance().PlaySound(name);
    }
}

}  // namespace game
