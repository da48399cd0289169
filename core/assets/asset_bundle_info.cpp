/*
 * Holds one loaded bundle and tracks what still needs it. Two separate tallies keep it in use:
 * references lists the engine objects that use its asset, and refCount counts the bundles that
 * depend on it. IsUnused combines both with a minimum age, and Dispose unloads the bundle and
 * takes back the counts it placed on its dependencies. The pointers in deps are plain, so a target
 * must outlive this entry or be removed with ForgetDependency first.
 */
#include "core/assets/asset_bundle_info.h"

#include <algorithm>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/recyclers.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"

namespace game {

AssetBundleInfo::AssetBundleInfo(AssetBundleManager& manager, std::string bundleName,
                                 std::unique_ptr<engine::AssetBundle> bundle, const AssetBundleData* data)
    : deps(HashSetRecycler<AssetBundleInfo*>::Get()),
      depChildren(ListRecycler<std::string>::Get()),
      references(ListRecycler<engine::Handle<engine::Object>>::Get()),
      manager_(manager),
      bundleName_(std::move(bundleName)),
      bundle_(std::move(bundle)),
      data_(data) {}

// Only hands the containers back; lowering the dependencies' refCount and calling onUnloaded
// happen in Dispose.
AssetBundleInfo::~AssetBundleInfo() {
    HashSetRecycler<AssetBundleInfo*>::Release(std::move(deps));
    ListRecycler<std::string>::Release(std::move(depChildren));
    ListRecycler<engine::Handle<engine::Object>>::Release(std::move(references));
}

std::shared_ptr<engine::Asset> AssetBundleInfo::MainObject() {
    // Fetched on first use and then cached. A call before isReady returns null without caching it,
    // so a later call can still succeed.
    if (!mainObject_ && isReady && bundle_) mainObject_ = bundle_->MainAsset();
    return mainObject_;
}

engine::GameObject* AssetBundleInfo::InstantiateActive(bool active) {
    auto tpl = std::dynamic_pointer_cast<engine::TemplateAsset>(MainObject());
    if (!tpl || tpl->Kind() != engine::AssetKind::Template) return nullptr;
    engine::InstantiateOptions options;
    options.active = active;
    engine::GameObject& clone = engine::Instantiate(*tpl, nullptr, options);
    clone.SetName(tpl->Name());
    // The clone itself becomes an owner, so the bundle stays in use until UpdateReference finds
    // the clone destroyed. No Release call is needed.
    Retain(&clone);
    return &clone;
}

engine::GameObject* AssetBundleInfo::InstantiateAt(const glm::vec3& position, const glm::quat& rotation,
                                                   bool active) {
    auto tpl = std::dynamic_pointer_cast<engine::TemplateAsset>(MainObject());
    if (!tpl || tpl->Kind() != engine::AssetKind::Template) return nullptr;
    engine::InstantiateOptions options;
    options.active = active;
    options.position = position;
    options.rotation = rotation;
    engine::GameObject& clone = engine::Instantiate(*tpl, nullptr, options);
    clone.SetName(tpl->Name());
    Retain(&clone);
    return &clone;
}

std::shared_ptr<engine::Asset> AssetBundleInfo::RequireMain(engine::Object* user) {
    // A null user is logged by Retain, yet the asset is still returned, with no reference recorded
    // for it.
    Retain(user);
    return MainObject();
}

std::shared_ptr<engine::Asset> AssetBundleInfo::RequireOwned(engine::Component* component, bool bind) {
    engine::Object* owner = component;
    // With bind, the reference lasts as long as the game object and not just the component. If
    // either is already being destroyed, the component stays the owner.
    if (bind && component != nullptr && !component->IsDestroyPending() &&
        !component->GetGameObject().IsDestroyPending())
        owner = &component->GetGameObject();
    Retain(owner);
    return MainObject();
}

std::string AssetBundleInfo::GetScenePath() const {
    if (!bundle_ || bundle_->GetAllScenePaths().empty()) return "";
    return bundle_->GetAllScenePaths().front();
}

// An owner is listed once however often it retains, so a single Release undoes all its Retain
// calls. True means that the owner is listed, newly or from before.
bool AssetBundleInfo::Retain(engine::Object* owner) {
    if (owner == nullptr) {
        engine::Log::Error("Please set the user!");
        return false;
    }
    if (!references) return false;
    for (const auto& ref : *references)
        if (ref.Get() == owner) return true;
    references->emplace_back(owner);
    return true;
}

void AssetBundleInfo::Release(engine::Object* owner) {
    if (owner == nullptr || !references) return;
    auto it =
        std::find_if(references->begin(), references->end(), [&](const auto& r) { return r.Get() == owner; });
    if (it != references->end()) references->erase(it);
}

void AssetBundleInfo::ResetLifeTime() {
    if (isReady) readyTime = manager_.Now();
}

void AssetBundleInfo::AddDependency(AssetBundleInfo* target) {
    if (target == nullptr || target == this || !deps) return;
    // Adding the same target twice must not raise its refCount twice, because Dispose lowers it
    // once per entry in deps.
    if (!deps->insert(target).second) return;
    target->refCount += 1;
    if (target->depChildren) target->depChildren->push_back(bundleName_);
}

// Drops the pointer only and leaves the target's refCount and depChildren as they are; Dispose
// will then no longer touch the target.
void AssetBundleInfo::ForgetDependency(AssetBundleInfo* target) {
    if (deps) deps->erase(target);
}

// Removes owners that are gone or about to be destroyed before counting, so the result covers live
// owners only.
int AssetBundleInfo::UpdateReference() {
    if (!references) return 0;
    std::erase_if(*references, [](const engine::Handle<engine::Object>& r) {
        const engine::Object* o = r.Get();
        return o == nullptr || o->IsDestroyPending();
    });
    return static_cast<int>(references->size());
}

bool AssetBundleInfo::IsUnused() {
    // The age test is strict: with readyTime 10 and minLifeTime 5, the bundle is still in use at
    // 15 and unused just after. ResetLifeTime starts this wait again.
    return isReady && refCount <= 0 && UpdateReference() == 0 && (manager_.Now() - readyTime) > minLifeTime;
}

void AssetBundleInfo::Dispose() {
    if (disposed_) return;
    // Set before any work, so a second call, even one made from the onUnloaded handler, returns at
    // once.
    disposed_ = true;
    if (bundle_) {
        bundle_->Unload(false);
        bundle_.reset();
    }
    if (deps) {
        // Mirrors AddDependency: one name entry and one count are taken back for each dependency,
        // which may make that bundle unused in turn.
        for (AssetBundleInfo* dep : *deps) {
            if (dep->depChildren) {
                auto it = std::find(dep->depChildren->begin(), dep->depChildren->end(), bundleName_);
                if (it != dep->depChildren->end()) dep->depChildren->erase(it);
            }
            dep->refCount -= 1;
        }
    }
    HashSetRecycler<AssetBundleInfo*>::Release(std::move(deps));
    ListRecycler<std::string>::Release(std::move(depChildren));
    ListRecycler<engine::Handle<engine::Object>>::Release(std::move(references));
    mainObject_.reset();
    isReady = false;
    if (onUnloaded) {
        // Moved to a local first, so the handler can change onUnloaded while it runs. It is called
        // last and sees the entry with its bundle gone and isReady false.
        OnUnloadedHandler handler = std::move(onUnloaded);
        onUnloaded = nullptr;
        handler(*this);
    }
}

}  // namespace game
