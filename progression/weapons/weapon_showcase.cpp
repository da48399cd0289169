/*
 * Builds and drives a hidden 3D rig that shows one gun at a time on a turning pivot. Init creates
 * the cameras, light, particles and two pivots once; ShowGun then picks the pivot, works out the
 * model name and either shows a loaded model or starts a load that ends in OnModelLoaded. The shop
 * and unlock cameras share one pooled texture, which SetCamera attaches and Close gives back.
 * Model state is kept by name in three collections (loaded, loading, failed), with shownModel_
 * deciding which model may be active.
 */
#include "progression/weapons/weapon_showcase.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include "battle/player/data/gun_model.h"
#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/assets/asset_bundle_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "progression/weapons/weapon_shop_service.h"

namespace game {

// Converts pixels to axis units: 96 px on a 1920 px wide screen is 0.05 x 36 = 1.8. The negated
// comparison also turns a NaN width into 0.
float ShowcaseRotator::MouseXAxis(float dxPixels, float screenWidth) {
    if (!(screenWidth > 0.0f)) return 0.0f;
    return dxPixels / screenWidth * kMouseXPerScreenWidth;
}

void ShowcaseRotator::Update(const engine::FrameTime& time) {
    timeScale_ = time.timeScale;
    // A light low-pass of the frame step, so one slow frame does not jerk a drag.
    smoothedDelta_ += (time.deltaSeconds - smoothedDelta_) * 0.2f;
    // The time values above are refreshed even while dragged or paused, because OnDrag needs them
    // current.
    if (dragging_ || paused_) return;
    // A fixed step per frame, not scaled by the frame time: at 60 frames a second 1 degree gives a
    // full turn in 6 seconds.
    GetTransform().Rotate({0.0f, spinSpeed, 0.0f});
}

// Marks the drag before the time scale check, so the idle spin stops even when the step itself
// turns nothing. Cancelling the timer keeps the end of an earlier drag from restarting the spin in
// the middle of this one.
void ShowcaseRotator::OnDrag(float mouseX) {
    dragging_ = true;
    resume_.Cancel();
    // The turn divides by the time scale; a frozen clock turns nothing rather than by infinity.
    if (!(timeScale_ > 0.0f)) return;
    // The smoothed step is in scaled seconds, so dividing by the scale gives real time and a drag
    // feels the same in slow motion. An axis value of 1.8 at 1/60 s and scale 1 gives 0.03, which
    // the drag speed of 300 makes 9 degrees.
    lastDelta_ = mouseX * smoothedDelta_ / timeScale_;
    engine::Transform& t = GetTransform();
    const glm::vec3 e = t.LocalEulerAngles();
    // Subtracting makes a positive axis value lower the yaw; pitch and roll are written back
    // unchanged.
    t.SetLocalEulerAngles({e.x, e.y - lastDelta_ * dragSpeed, e.z});
}

// The drag flag stays set until the timer fires, which holds the gun still for resumeDelay.
// Calling this again restarts the wait instead of adding a second timer.
void ShowcaseRotator::EndDrag() {
    resume_.Cancel();
    resume_ = engine::Timers().Once(resumeDelay, [this] { dragging_ = false; },
                                    {.owner = engine::Handle<engine::Object>(this)});
}

void ShowcaseRotator::PauseSpin() {
    paused_ = true;
    // The identity rotation (w comes first), so a paused gun faces the cameras at its starting
    // angle. Drags can still turn it while paused.
    GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// With the timer cancelled nothing else would clear the drag flag, so it is cleared here;
// otherwise the pivot would come back from being hidden without spinning. A pause survives.
void ShowcaseRotator::OnDisable() {
    resume_.Cancel();
    dragging_ = false;
}

namespace {

// Common setup for the rig's three cameras. They see just the showcase layer, and the field of
// view set here is a default that Init replaces for the shop camera.
engine::Camera& MakeCamera(engine::Transform& parent, const char* name, float depth, glm::vec3 position) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(WeaponShowcase::kRenderLayer);
    go.GetTransform().SetLocalPosition(position);
    engine::Camera& camera = go.AddComponent<engine::Camera>();
    camera.cullingMask = WeaponShowcase::kRenderMask;
    camera.depth = depth;
    camera.fieldOfView = 23.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50.0f;
    camera.clearFlags = engine::ClearFlags::SolidColor;
    camera.backgroundColor = {0.36f, 0.45f, 0.58f, 1.0f};
    // Starts switched off; SetCamera gives the shop or unlock camera its texture before enabling
    // it.
    camera.SetEnabled(false);
    return camera;
}

// Creates an empty turning object under the gun node. Loaded models become its children, so the
// spin belongs to the pivot and carries over from one model to the next.
ShowcaseRotator& MakePivot(engine::Transform& gun, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name, &gun);
    go.SetLayer(WeaponShowcase::kRenderLayer);
    return go.AddComponent<ShowcaseRotator>();
}

// A one-shot burst in every direction (sparks, level-up), still until played.
engine::ParticleSystem& MakeBurst(engine::Transform& parent, const char* name, engine::Color colour,
                                  int count) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(WeaponShowcase::kRenderLayer);
    engine::ParticleSystem& p = go.AddComponent<engine::ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 1.0f;
    // No steady emission: the burst at time 0 is the sole source of particles.
    p.rateOverTime = 0.0f;
    p.bursts = {{.time = 0.0f, .count = count}};
    p.shapeAngle = 180.0f;
    p.startSpeed = {0.8f, 2.2f};
    p.startLifetime = {0.35f, 0.8f};
    p.startSize = {0.03f, 0.07f};
    p.startColor = colour;
    p.gravityModifier = 0.15f;
    p.colorOverLifetimeEnabled = true;
    p.blend = engine::BlendMode::Additive;
    p.Stop(true, true);
    return p;
}

}  // namespace

// Recursive because a loaded model's parts carry their own layers, and a part left on another
// layer would be missing from the showcase cameras' picture.
void SetLayerInChildren(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    const engine::Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* child = t.GetChild(i)) SetLayerInChildren(child->GetGameObject(), layer);
}

void WeaponShowcase::Init(float screenWidth, float screenHeight) {
    // A repeated call changes nothing, so the shop camera keeps the field of view of the first
    // screen size. If the root object is gone, its handle reads null and the rig is built anew.
    if (IsBuilt()) return;
    engine::ComponentRegistry::Instance().Register<ShowcaseRotator>("ShowcaseRotator");
    RegisterGunModelComponent();
    // Far below the battle scenes, so no scene camera looks at it; its own cameras see only its layer.
    engine::GameObject& root = engine::GameObject::Create("WeaponShowcase");
    engine::DontDestroyOnLoad(root);
    root.SetLayer(kRenderLayer);
    root.GetTransform().SetLocalPosition({0.0f, -500.0f, 0.0f});
    root_ = &root;
    engine::Transform& rootT = root.GetTransform();
    // A key light from above the cameras' shoulder; the rig is hidden whenever a battle scene draws.
    engine::GameObject& light = engine::GameObject::Create("ShowcaseLight", &rootT);
    light.SetLayer(kRenderLayer);
    light.GetTransform().SetLocalEulerAngles({35.0f, 25.0f, 0.0f});
    engine::Light& key = light.AddComponent<engine::Light>();
    key.intensity = 1.1f;
    engine::Camera& shop = MakeCamera(rootT, "ShopCamera", 10.0f, {0.0f, 0.05f, -4.2f});
    shop.fieldOfView = static_cast<float>(WeaponShopService::ShopCameraFov(screenWidth, screenHeight));
    shopCamera_ = &shop;
    // Stands 0.6 nearer the gun than the trial camera with the same field of view, so the gun
    // looks larger in the pop-up.
    unlockCamera_ = &MakeCamera(rootT, "UnlockCamera", 11.0f, {0.0f, 0.05f, -3.6f});
    trialCamera_ = &MakeCamera(rootT, "TrialCamera", 12.0f, {0.0f, 0.05f, -4.2f});
    engine::GameObject& gun = engine::GameObject::Create("gun", &rootT);
    gun.SetLayer(kRenderLayer);
    // A thin smoke drifting up under the gun while the rig shows.
    engine::GameObject& smokeObject = engine::GameObject::Create("Smoke", &gun.GetTransform());
    smokeObject.SetLayer(kRenderLayer);
    smokeObject.GetTransform().SetLocalPosition({0.0f, -0.45f, 0.3f});
    smokeObject.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // +Z up
    engine::ParticleSystem& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
    // 5 particles a second living at most 3 seconds means about 15 alive, well under the cap of
    // 40.
    smoke.rateOverTime = 5.0f;
    smoke.shapeAngle = 20.0f;
    smoke.startSpeed = {0.15f, 0.3f};
    smoke.startLifetime = {2.0f, 3.0f};
    smoke.startSize = {0.25f, 0.5f};
    smoke.startColor = {0.8f, 0.85f, 0.9f, 0.18f};
    smoke.colorOverLifetimeEnabled = true;
    smoke.blend = engine::BlendMode::AlphaBlend;
    smoke.maxParticles = 40;
    smoke_ = &smoke;
    sparks_ = &MakeBurst(gun.GetTransform(), "Sparks", {1.0f, 0.8f, 0.35f, 1.0f}, 60);
    levelUp_ = &MakeBurst(gun.GetTransform(), "LevelUp", {0.45f, 0.9f, 1.0f, 1.0f}, 40);
    autoRotator_ = &MakePivot(gun.GetTransform(), "parent");
    sniperRotator_ = &MakePivot(gun.GetTransform(), "sniperParent");
    // Hidden last, once all parts exist; ShowGun is what turns the rig on.
    root.SetActive(false);
}

// Taken on demand, and taken afresh after Close has dropped the previous one. Callers should ask
// again after a Close rather than keep the old pointer.
std::shared_ptr<engine::RenderTexture> WeaponShowcase::ShopTexture() {
    if (!shopTexture_)
        shopTexture_ = engine::RenderTexture::GetTemporary(kTextureSize, kTextureSize, kDepthBits);
    return shopTexture_;
}

void WeaponShowcase::SetCamera(const engine::Handle<engine::Camera>& camera, bool on) {
    engine::Camera* c = camera.Get();
    if (c == nullptr) return;
    // The trial camera is left out because it draws to a target set elsewhere. Switching a camera
    // off leaves its texture attached; Close detaches it.
    if (on && c != trialCamera_.Get()) c->targetTexture = ShopTexture();
    c->SetEnabled(on);
}

engine::Camera* WeaponShowcase::ShopCamera() const {
    return shopCamera_.Get();
}
engine::Camera* WeaponShowcase::UnlockCamera() const {
    return unlockCamera_.Get();
}
engine::Camera* WeaponShowcase::TrialCamera() const {
    return trialCamera_.Get();
}

bool WeaponShowcase::IsShown() const {
    const engine::GameObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

ShowcaseRotator* WeaponShowcase::RotatorFor(int gunId) const {
    // Until the shop service is initialised the gun's kind is not looked up and the automatic
    // pivot serves as the default.
    const bool automatic = !WeaponShopService::Instance().IsInitialised() ||
                           WeaponShopService::Instance().GetGunConfig(gunId).Kind == kGunKindAutomatic;
    return automatic ? autoRotator_.Get() : sniperRotator_.Get();
}

float WeaponShowcase::SelectedYaw() const {
    const ShowcaseRotator* rotator = ActiveRotator();
    return rotator != nullptr ? rotator->GetTransform().LocalEulerAngles().y : 0.0f;
}

// An installed loader replaces the bundles entirely. On the bundle path a failed load reaches the
// callback as nullptr, and a good one as an inactive instance, so nothing shows before
// OnModelLoaded has placed it.
void WeaponShowcase::LoadTemplate(const std::string& path, std::function<void(engine::GameObject*)> done) {
    if (loader_) {
        loader_(path, std::move(done));
        return;
    }
    AssetBundleManager::Instance().Load(path, [done = std::move(done)](AssetBundleInfo* info) {
        done(info != nullptr ? info->InstantiateActive(false) : nullptr);
    });
}

// Returns an empty name when the service is not ready or the gun names no model, which
// ModelMissing reports so the panels use the picture. A model "rifle" becomes "rifle_MAX" if max
// is asked or the loadout says the gun is fully upgraded.
std::string WeaponShowcase::GunModelName(int gunId, bool max) {
    const WeaponShopService& shop = WeaponShopService::Instance();
    if (!shop.IsInitialised()) return {};
    const GunConfigRow& row = shop.GetGunConfig(gunId);
    if (row.ModelName.empty()) return {};
    const bool full = max || shop.Loadout()->GetWeaponData(row.GunId).IsFullyUpgraded();
    return full ? row.ModelName + kMaxSuffix : row.ModelName;
}

// Also nullptr when the entry exists but its object has been destroyed, in which case ShowGun
// loads the model again.
engine::GameObject* WeaponShowcase::FindModel(const std::string& name) const {
    const auto it = models_.find(name);
    return it != models_.end() ? it->second.Get() : nullptr;
}

engine::GameObject* WeaponShowcase::ShownModel() const {
    engine::GameObject* model = FindModel(shownModel_);
    return model != nullptr && model->ActiveSelf() ? model : nullptr;
}

// Looks at each model's own active flag, so a selected model still counts while the whole rig is
// hidden.
int WeaponShowcase::ActiveModelCount() const {
    int n = 0;
    for (const auto& [name, model] : models_)
        if (model.Get() != nullptr && model.Get()->ActiveSelf()) ++n;
    return n;
}

void WeaponShowcase::OnModelLoaded(const std::string& name, int gunId, engine::GameObject* model) {
    // Cleared for success and failure alike, since the request is over either way.
    loading_.erase(name);
    if (model == nullptr) {
        // Remembering the failure stops ShowGun from asking again on each selection and makes
        // ModelMissing true for this name.
        failed_.insert(name);
        engine::Log::Warn("weapon showcase: the model '{}' did not load; the gun's picture stands in", name);
        return;
    }
    // Chosen by the gun that was asked for, not the current selection, so a late model still lands
    // under its own pivot.
    ShowcaseRotator* pivot = RotatorFor(gunId);
    // Without a pivot, or with this name already loaded, the new instance has no place and is
    // destroyed so it does not linger in the scene.
    if (pivot == nullptr || FindModel(name) != nullptr) {
        engine::Destroy(model);
        return;
    }
    engine::Transform& t = model->GetTransform();
    t.SetParent(&pivot->GetTransform(), false);
    // The yaw below swings the barrel from +Z to +X, so the point 0.22 along the barrel ends at x
    // = -0.22 + 0.22 = 0, on the pivot's turning axis.
    t.SetLocalPosition({-kModelCentre, 0.0f, 0.0f});
    t.SetLocalEulerAngles({0.0f, kModelYaw, 0.0f});
    SetLayerInChildren(*model, kRenderLayer);
    models_[name] = model;
    // A model that arrives after the selection moved on stays hidden.
    model->SetActive(name == shownModel_);
}

void WeaponShowcase::ShowGun(int gunId, bool max) {
    if (!IsBuilt()) {
        engine::Log::Warn("weapon showcase: gun {} asked before the rig was built", gunId);
        return;
    }
    // While the unlock camera is on, the shop camera stays off, because both draw into the same
    // texture.
    const bool unlockView = unlockCamera_.Get() != nullptr && unlockCamera_.Get()->IsEnabled();
    if (!unlockView) SetCamera(shopCamera_, true);
    root_.Get()->SetActive(true);
    selectedGunId_ = gunId;
    WeaponShopService::Instance().SelectGun(gunId);
    // Only the selected gun's pivot is shown, so a late arrival never draws beside it.
    const bool automatic = RotatorFor(gunId) == autoRotator_.Get();
    if (ShowcaseRotator* a = autoRotator_.Get()) a->GetGameObject().SetActive(automatic);
    if (ShowcaseRotator* s = sniperRotator_.Get()) s->GetGameObject().SetActive(!automatic);

    const std::string name = GunModelName(gunId, max);
    // Set before any load starts: OnModelLoaded compares against it, and a loader may call back at
    // once.
    shownModel_ = name;
    for (auto& [modelName, model] : models_)
        if (engine::GameObject* m = model.Get(); m != nullptr && m->ActiveSelf() != (modelName == name))
            m->SetActive(modelName == name);
    // Nothing to load when the gun has no model, or its model is already loaded, on its way or
    // known to fail.
    if (name.empty() || FindModel(name) != nullptr || loading_.contains(name) || failed_.contains(name))
        return;
    // Has to come before LoadTemplate. If the callback ran immediately, inserting afterwards would
    // leave the name marked as loading for good.
    loading_.insert(name);
    LoadTemplate(fmt::format(fmt::runtime(kGunModelPath), name),
                 [this, name, gunId, alive = std::weak_ptr<int>(alive_)](engine::GameObject* model) {
                     // The token is checked before the captured this is used; once it has expired,
                     // the instance is destroyed and the showcase is not touched.
                     if (alive.expired()) {
                         if (model != nullptr) engine::Destroy(model);
                         return;
                     }
                     OnModelLoaded(name, gunId, model);
                 });
}

// Does not test the upgrade level itself; GunModelName picks the "_MAX" model when the gun
// qualifies.
void WeaponShowcase::ShowIfFullyUpgraded(int gunId) {
    ShowGun(gunId);
}

// Called for each drag step, not just the first. Both pivots get it, including the hidden one, so
// EndDrag has to reach both as well or one would stay marked as dragged.
void WeaponShowcase::BeginDrag(float mouseX) {
    if (ShowcaseRotator* a = autoRotator_.Get()) a->OnDrag(mouseX);
    if (ShowcaseRotator* s = sniperRotator_.Get()) s->OnDrag(mouseX);
}

void WeaponShowcase::EndDrag() {
    if (ShowcaseRotator* a = autoRotator_.Get()) a->EndDrag();
    if (ShowcaseRotator* s = sniperRotator_.Get()) s->EndDrag();
}

void WeaponShowcase::PauseRotate() {
    if (ShowcaseRotator* a = autoRotator_.Get()) a->PauseSpin();
    if (ShowcaseRotator* s = sniperRotator_.Get()) s->PauseSpin();
}

void WeaponShowcase::ResumeRotate() {
    if (ShowcaseRotator* a = autoRotator_.Get()) a->ResumeSpin();
    if (ShowcaseRotator* s = sniperRotator_.Get()) s->ResumeSpin();
}

// Leaves the rig's visibility to ShowGun, which may run before or after this. The shop camera goes
// off first so the two do not share the texture in one frame.
void WeaponShowcase::ShowUnlockShowcase() {
    PauseRotate();
    SetCamera(shopCamera_, false);
    SetCamera(trialCamera_, false);
    SetCamera(unlockCamera_, true);
    if (engine::ParticleSystem* p = sparks_.Get()) {
        // Stopping first lets the sparks start over when the pop-up opens again during an earlier
        // burst.
        p->Stop(true, true);
        p->Play();
    }
}

void WeaponShowcase::PlayLevelUp() {
    if (engine::ParticleSystem* p = levelUp_.Get()) {
        p->Stop(true, true);
        p->Play();
    }
}

engine::ParticleSystem* WeaponShowcase::Smoke() const {
    return smoke_.Get();
}
engine::ParticleSystem* WeaponShowcase::Sparks() const {
    return sparks_.Get();
}
engine::ParticleSystem* WeaponShowcase::LevelUp() const {
    return levelUp_.Get();
}

// Turns the shop camera on, which attaches the shared texture again, but does not make a hidden
// rig visible.
void WeaponShowcase::HideUnlockShowcase() {
    SetCamera(unlockCamera_, false);
    SetCamera(trialCamera_, false);
    SetCamera(shopCamera_, true);
    ResumeRotate();
}

// The shop camera goes off for both values of show; ShowGun or HideUnlockShowcase brings it back.
void WeaponShowcase::ShowTrialCamera(bool show) {
    SetCamera(trialCamera_, show);
    SetCamera(shopCamera_, false);
}

// Just deactivates the root: camera switches, the texture and loaded models stay as they are.
// Close builds on this.
void WeaponShowcase::HideShowcase() {
    if (engine::GameObject* root = root_.Get()) root->SetActive(false);
}

// Cameras are switched off and detached before the texture is released, so neither still points at
// it when the pool hands it out again. Loaded models and the selection are kept for the next
// ShowGun, and a second Close finds no texture to release.
void WeaponShowcase::Close() {
    HideShowcase();
    SetCamera(shopCamera_, false);
    SetCamera(unlockCamera_, false);
    if (engine::Camera* c = shopCamera_.Get()) c->targetTexture = nullptr;
    if (engine::Camera* c = unlockCamera_.Get()) c->targetTexture = nullptr;
    if (shopTexture_) engine::RenderTexture::ReleaseTemporary(shopTexture_);
    shopTexture_ = nullptr;
}

}  // namespace game
