/*
 * Builds and runs the small off-screen stage on which the selected skin stands with its guns,
 * filmed into a texture. The stage is built once and kept across scenes, while models, guns and
 * texture last from Open to Close. Open stores the gun ids and selects a skin; a first selection
 * loads its model, and each time the shown model is settled the guns are loaded anew for its
 * mounts. Loads report through callbacks that may come late, so each one checks that the showcase
 * still exists, and guns also check that their mount request is still the latest.
 */
#include "progression/skins/skin_showcase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/data/config_rows.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "progression/skins/skin_data.h"
#include "progression/skins/skin_shop_service.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

namespace {

// A config list with fewer than three numbers counts as zero, and numbers past the third are
// ignored.
glm::vec3 Vec3(const std::vector<double>& v) {
    return v.size() >= 3
               ? glm::vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]))
               : glm::vec3(0.0f);
}

// Each object gets the layer explicitly, since the stage camera's mask admits this one layer
// alone.
engine::GameObject& MakeChild(engine::Transform& parent, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(SkinShowcase::kRenderLayer);
    return go;
}

// Clears the handle even when its object is already gone, so a second call does nothing.
// RemountGuns and Close rely on that.
void DestroyObject(engine::Handle<engine::GameObject>& handle) {
    if (engine::GameObject* go = handle.Get()) engine::Destroy(go);
    handle = nullptr;
}

}  // namespace

// A property that is absent or no string leaves its mount as it was; a gun meant for an empty
// mount is destroyed in MountGun.
void SkinShowcaseModel::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("mainGunMount"); it != props.end() && it->is_string())
        mainGunMount = ctx.ResolveComponent<engine::Transform>(it->get<std::string>());
    if (const auto it = props.find("secondGunMount"); it != props.end() && it->is_string())
        secondGunMount = ctx.ResolveComponent<engine::Transform>(it->get<std::string>());
}

// Points a copied model's mounts at the copy's own transforms; otherwise its guns would attach to
// the object it was copied from.
void SkinShowcaseModel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mainGunMount);
    map.Remap(secondGunMount);
}

void RegisterSkinShowcaseComponents() {
    engine::ComponentRegistry::Instance().Register<SkinShowcaseModel>("SkinShowcaseModel");
}

// Runs its body once and leaves the root inactive and the camera disabled; Open switches both on.
void SkinShowcase::Build() {
    if (IsBuilt()) return;
    RegisterSkinShowcaseComponents();
    // Far below the scenes and beside the weapon showcase; only its own camera sees its layer.
    engine::GameObject& root = engine::GameObject::Create("SkinShowcase");
    engine::DontDestroyOnLoad(root);
    root.SetLayer(kRenderLayer);
    root.GetTransform().SetLocalPosition({30.0f, -500.0f, 0.0f});
    root_ = &root;
    engine::Transform& rootT = root.GetTransform();
    engine::GameObject& cameraObject = MakeChild(rootT, "ShowSkinCamera");
    // At distance 4 a 32 degree view covers about 2.29 units of height (2 x 4 x tan 16°). Centred
    // at 1.15 it reaches from about 0 to 2.3 above the stage's origin, so a model standing at 0
    // just fits. Height, distance and angle have to change together.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 1.15f, -4.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.cullingMask = kRenderMask;
    camera.depth = 13.0f;
    camera.fieldOfView = 32.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50.0f;
    camera.clearFlags = engine::ClearFlags::SolidColor;
    camera.backgroundColor = {0.30f, 0.38f, 0.50f, 1.0f};
    camera.SetEnabled(false);
    camera_ = &camera;
    engine::GameObject& skin = MakeChild(rootT, "Skin");
    rotator_ = &MakeChild(skin.GetTransform(), "parent").AddComponent<ShowcaseRotator>();
    engine::GameObject& gun = MakeChild(rootT, "Gun");
    engine::GameObject& gunParent = MakeChild(gun.GetTransform(), "parent");
    gunParent.SetActive(false);
    gunParent_ = &gunParent.GetTransform();
    root.SetActive(false);
}

// Taken on first request and kept until Close, so the camera and the panel's image share one
// texture.
std::shared_ptr<engine::RenderTexture> SkinShowcase::Texture() {
    if (!texture_) texture_ = engine::RenderTexture::GetTemporary(kTextureSize, kTextureSize, kDepthBits);
    return texture_;
}

engine::Camera* SkinShowcase::Camera() const {
    return camera_.Get();
}

ShowcaseRotator* SkinShowcase::Rotator() const {
    return rotator_.Get();
}

bool SkinShowcase::IsShown() const {
    const engine::GameObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

// Null while the selected skin is loading, after its load failed, or when its model is inactive.
engine::GameObject* SkinShowcase::SelectedModel() const {
    const auto it = models_.find(selectedSkinId_);
    SkinShowcaseModel* model = it != models_.end() ? it->second.Get() : nullptr;
    return model != nullptr && model->GetGameObject().ActiveSelf() ? &model->GetGameObject() : nullptr;
}

int SkinShowcase::ActiveModelCount() const {
    int n = 0;
    for (const auto& [id, model] : models_)
        if (model.Get() != nullptr && model.Get()->GetGameObject().ActiveSelf()) ++n;
    return n;
}

int SkinShowcase::MountedGunCount() const {
    const auto it = models_.find(selectedSkinId_);
    const SkinShowcaseModel* model = it != models_.end() ? it->second.Get() : nullptr;
    if (model == nullptr) return 0;
    int n = 0;
    for (const engine::Handle<engine::Transform>& mount : {model->mainGunMount, model->secondGunMount})
        if (const engine::Transform* t = mount.Get())
            for (int i = 0; i < t->ChildCount(); ++i)
                if (t->GetChild(i) != nullptr && t->GetChild(i)->GetGameObject().ActiveSelf()) ++n;
    return n;
}

// Only the key counts. Failures are remembered until Close empties the map, so browsing back does
// not retry a failed skin but reopening the shop does.
bool SkinShowcase::ModelMissing() const {
    return failed_.contains(selectedSkinId_);
}

void SkinShowcase::Open(int skinId, int mainGunId, int secondGunId, std::function<void()> loadFinish) {
    Build();
    // The gun ids must be stored before SelectSkin, because a model that is already loaded gets
    // its guns within that call.
    mainGunId_ = mainGunId;
    secondGunId_ = secondGunId;
    root_.Get()->SetActive(true);
    if (engine::Camera* c = camera_.Get()) {
        c->targetTexture = Texture();
        c->SetEnabled(true);
    }
    SelectSkin(skinId, std::move(loadFinish));
}

// A loaded or failed skin is shown at once and a skin already on its way is not requested twice;
// only the remaining case starts a load. In the first two cases finish runs before the call
// returns, so with a pending load it runs before the model is there.
void SkinShowcase::SelectSkin(int skinId, std::function<void()> finish) {
    selectedSkinId_ = skinId;
    if (!IsBuilt()) return;
    const auto it = models_.find(skinId);
    if ((it != models_.end() && it->second.Get() != nullptr) || failed_.contains(skinId)) {
        ShowSelectedModel();
        if (finish) finish();
        return;
    }
    ShowSelectedModel();  // hides the previous skin while this one loads
    if (loading_[skinId]) {
        if (finish) finish();
        return;
    }
    const SkinData* data = SkinShopService::Instance().GetSkinData(skinId);
    if (data == nullptr) {
        engine::Log::Warn("skin showcase: no skin {}; nothing to show", skinId);
        failed_[skinId] = true;
        if (finish) finish();
        return;
    }
    // Set before the request: if the callback ran inside LoadTemplate, setting it afterwards would
    // leave the skin marked as loading for good.
    loading_[skinId] = true;
    // The callback keeps its own copy of the row, so it does not depend on the service's data
    // staying in place until the load ends.
    const SkinConfigRow row = data->GetRow();
    WeaponShowcase::Instance().LoadTemplate(
        fmt::format(fmt::runtime(kModelPath), row.ModelName),
        [this, skinId, row, finish = std::move(finish),
         alive = std::weak_ptr<int>(alive_)](engine::GameObject* go) {
            // The alive token must be tested first, since IsBuilt reads this object, which may be
            // gone. An object arriving too late has no other owner here and is destroyed; finish
            // is then not called.
            if (alive.expired() || !IsBuilt()) {
                if (go != nullptr) engine::Destroy(go);
                return;
            }
            loading_[skinId] = false;
            SkinShowcaseModel* model = go != nullptr ? go->GetComponent<SkinShowcaseModel>() : nullptr;
            // An object without the mounts component counts as a failed load, just like no object
            // at all.
            if (model == nullptr) {
                engine::Log::Error("skin showcase: the model of skin {} ('{}') did not load", skinId,
                                   row.ModelName);
                if (go != nullptr) engine::Destroy(go);
                failed_[skinId] = true;
            } else {
                engine::Transform& t = go->GetTransform();
                // Hanging under the rotator makes the model turn with the drag.
                t.SetParent(rotator_.Get() != nullptr ? &rotator_.Get()->GetTransform() : nullptr, false);
                t.SetLocalPosition({0.0f, 0.0f, 0.0f});
                t.SetLocalEulerAngles(Vec3(row.ShowcaseRotation));
                t.SetLocalScale({1.0f, 1.0f, 1.0f});
                SetLayerInChildren(*go, kRenderLayer);
                models_[skinId] = model;
            }
            // Compares with the skin selected now, not the one that was requested. If 2 is chosen
            // and then 3 before 2 arrives, model 2 is stored but stays hidden, ready for browsing
            // back.
            ShowSelectedModel();
            if (finish) finish();
        });
}

void SkinShowcase::ShowSelectedModel() {
    for (auto& [id, model] : models_)
        if (SkinShowcaseModel* m = model.Get()) m->GetGameObject().SetActive(id == selectedSkinId_);
    RemountGuns();
}

// The old guns go first, even if the same skin is selected again. Both new loads carry the same
// generation number.
void SkinShowcase::RemountGuns() {
    ++mountGeneration_;
    DestroyObject(mainGun_);
    DestroyObject(secondGun_);
    const auto it = models_.find(selectedSkinId_);
    // No model means no mounts yet; when the model arrives, ShowSelectedModel comes back here.
    if (it == models_.end() || it->second.Get() == nullptr) return;
    const auto load = [this](int gunId, bool main) {
        if (gunId <= 0 || !WeaponShopService::Instance().IsInitialised()) return;
        const std::string name = WeaponShowcase::GunModelName(gunId, false);
        if (name.empty()) return;
        WeaponShowcase::Instance().LoadTemplate(
            fmt::format(fmt::runtime(WeaponShowcase::kGunModelPath), name),
            [this, gunId, main, generation = mountGeneration_,
             alive = std::weak_ptr<int>(alive_)](engine::GameObject* gun) {
                if (gun == nullptr) return;
                // The alive token again comes first, because mountGeneration_ belongs to the
                // showcase.
                if (alive.expired() || generation != mountGeneration_) {
                    engine::Destroy(gun);
                    return;
                }
                MountGun(*gun, gunId, main);
            });
    };
    load(mainGunId_, true);
    load(secondGunId_, false);
}

// Takes over the gun: it is either destroyed here or recorded in mainGun_ or secondGun_, through
// which the next remount or Close destroys it.
void SkinShowcase::MountGun(engine::GameObject& gun, int gunId, bool main) {
    const auto it = models_.find(selectedSkinId_);
    SkinShowcaseModel* model = it != models_.end() ? it->second.Get() : nullptr;
    engine::Transform* mount =
        model == nullptr ? nullptr : (main ? model->mainGunMount.Get() : model->secondGunMount.Get());
    if (mount == nullptr) {
        engine::Destroy(&gun);
        return;
    }
    const GunConfigRow& row = WeaponShopService::Instance().GetGunConfig(gunId);
    const SkinData* skin = SkinShopService::Instance().GetSkinData(selectedSkinId_);
    const glm::vec3 offset = skin != nullptr ? Vec3(skin->GetRow().GunOffset) : glm::vec3(0.0f);
    engine::Transform& t = gun.GetTransform();
    t.SetParent(mount, false);
    t.SetLocalEulerAngles(Vec3(row.HandRotation));
    // The main gun uses the hand position and the second the holster position; the skin's offset
    // is added to either. A hand position of (0.1, 0, 0) with an offset of (0, 0.02, 0) gives
    // (0.1, 0.02, 0).
    t.SetLocalPosition(Vec3(main ? row.HandPosition : row.HolsterPosition) + offset);
    // A scale of zero or less counts as not set and becomes 1, so the gun cannot vanish or turn
    // inside out.
    t.SetLocalScale(glm::vec3(row.HandScale > 0.0 ? static_cast<float>(row.HandScale) : 1.0f));
    SetLayerInChildren(gun, kRenderLayer);
    gun.SetActive(true);
    (main ? mainGun_ : secondGun_) = &gun;
}

void SkinShowcase::Close() {
    // Outdates gun loads still under way, so their guns are destroyed on arrival instead of being
    // mounted.
    ++mountGeneration_;
    DestroyObject(mainGun_);
    DestroyObject(secondGun_);
    for (auto& [id, model] : models_)
        if (SkinShowcaseModel* m = model.Get()) engine::Destroy(&m->GetGameObject());
    models_.clear();
    loading_.clear();
    failed_.clear();
    // The camera lets go of the texture before it is released, so it never films into one that was
    // handed back.
    if (engine::Camera* c = camera_.Get()) {
        c->targetTexture = nullptr;
        c->SetEnabled(false);
    }
    if (texture_) engine::RenderTexture::ReleaseTemporary(texture_);
    texture_ = nullptr;
    if (engine::GameObject* root = root_.Get()) root->SetActive(false);
}

// Only deactivates the root; models, guns and texture stay until Close. IsShown turns false, so
// the shop's browsing no longer passes selections on.
void SkinShowcase::HideShowcaseCamera() {
    if (engine::GameObject* root = root_.Get()) root->SetActive(false);
}

}  // namespace game
