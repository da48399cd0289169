// core/assets/asset_bundle_info.h: one loaded bundle with its owners, its dependencies and its dependents.
// It is unloaded once no owner exists, no loaded bundle depends on it and its batch ended over 5 s ago.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/assets/asset_bundle_data.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class AssetBundleManager;

class AssetBundleInfo {
public:
    using OnUnloadedHandler = std::function<void(AssetBundleInfo&)>;

    AssetBundleInfo(AssetBundleManager& manager, std::string bundleName,
                    std::unique_ptr<engine::AssetBundle> bundle, const AssetBundleData* data);
    ~AssetBundleInfo();
    AssetBundleInfo(const AssetBundleInfo&) = delete;
    AssetBundleInfo& operator=(const AssetBundleInfo&) = delete;

    // Instantiates the main template (active); the clone is retained as an owner. nullptr when the main asset
    // is missing or is not a template.
    engine::GameObject* Instantiate() { return InstantiateActive(true); }
    engine::GameObject* InstantiateActive(bool active);
    engine::GameObject* InstantiateAt(const glm::vec3& position, const glm::quat& rotation, bool active);

    // The main asset as T, retaining the user; nullptr (nothing retained) when it is of another type.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Require(engine::Object* user) {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(MainObject());
        if (typed) Retain(user);
        return typed;
    }
    // The main asset without a type test, retaining the user.
    std::shared_ptr<engine::Asset> RequireMain(engine::Object* user);
    // The owner is the component's object when bind is set and both are alive, else the component itself.
    std::shared_ptr<engine::Asset> RequireOwned(engine::Component* component, bool bind);
    // A named asset of the bundle as T; the user is retained only when the asset was found.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(engine::Object* user, std::string_view name) {
        if (!bundle_) return nullptr;
        std::shared_ptr<T> asset = bundle_->LoadAsset<T>(name);
        if (asset) Retain(user);
        return asset;
    }
    // The first asset of the bundle, loaded once and cached; nullptr before the record is ready.
    std::shared_ptr<engine::Asset> MainObject();
    // The bundle's first scene path, "" when it has none.
    [[nodiscard]] std::string GetScenePath() const;

    // Owners: weak references; an owner already held is not added twice. A null owner is an error (logged
    // "Please set the user!"; false returned).
    bool Retain(engine::Object* owner);
    void Release(engine::Object* owner);
    // Without an owner: the plain reference count.
    void Retain() { ++refCount; }
    void Release() { --refCount; }
    void ResetLifeTime();
    // Counts this record as depending on target (once per target): target's count + 1, this name in its
    // children.
    void AddDependency(AssetBundleInfo* target);
    // Drops owners that no longer exist (destroyed, or destroyed at the end of this frame); returns how many
    // remain.
    int UpdateReference();
    [[nodiscard]] bool IsUnused();
    // Unloads the engine bundle (keeping loaded assets), lets go of the dependencies, then runs the unloaded
    // handler.
    void Dispose();
    // Forgets a dependency that is going away first (forced removal), without touching its counts.
    void ForgetDependency(AssetBundleInfo* target);

    [[nodiscard]] const std::string& BundleName() const { return bundleName_; }
    [[nodiscard]] engine::AssetBundle* Bundle() const { return bundle_.get(); }
    [[nodiscard]] const AssetBundleData* Data() const { return data_; }
    [[nodiscard]] bool IsDisposed() const { return disposed_; }

    OnUnloadedHandler onUnloaded;
    float minLifeTime = 5.0f;  // seconds after the batch ended
    double readyTime = 0.0;    // engine time when its batch ended (0: only loaded as a dependency)
    bool isReady = false;
    int refCount = 0;  // loaded bundles depending on this one
    std::unique_ptr<std::unordered_set<AssetBundleInfo*>> deps;
    std::unique_ptr<std::vector<std::string>> depChildren;
    std::unique_ptr<std::vector<engine::Handle<engine::Object>>> references;

private:
    AssetBundleManager& manager_;
    std::string bundleName_;
    std::unique_ptr<engine::AssetBundle> bundle_;
    const AssetBundleData* data_;
    std::shared_ptr<engine::Asset> mainObject_;
    bool disposed_ = false;
};

}  // namespace game
