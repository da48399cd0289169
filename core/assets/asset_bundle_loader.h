// core/assets/asset_bundle_loader.h: one loader per bundle file: dependencies first, then a queued read.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_data.h"
#include "core/assets/bundle_read.h"
#include "engine/assets/asset_bundle.h"

namespace game {

class AssetBundleInfo;
class AssetBundleManager;

enum class LoadState { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };

// Receives the loaded record, or nullptr when the bundle could not be loaded.
using LoadAssetCompleteHandler = std::function<void(AssetBundleInfo*)>;

class AssetBundleLoader {
public:
    explicit AssetBundleLoader(AssetBundleManager& manager);
    virtual ~AssetBundleLoader() = default;
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // Queue order: negative when this goes first (higher priority, then the smaller id).
    [[nodiscard]] virtual int CompareTo(const AssetBundleLoader& other) const;
    virtual void Start();
    virtual void LoadBundle() {}
    [[nodiscard]] virtual bool IsComplete() const {
        return state == LoadState::State_Error || state == LoadState::State_Complete;
    }
    virtual void Complete();
    virtual void Error();
    // Raises lower-priority dependency loaders to this one's priority, recursively.
    void RefreshPriority();
    void AddHandler(LoadAssetCompleteHandler handler) { handlers_.push_back(std::move(handler)); }

    std::string bundleName;  // the record's full name ("" for a missing bundle)
    const AssetBundleData* bundleData = nullptr;
    AssetBundleInfo* bundleInfo = nullptr;  // set once completed
    LoadState state = LoadState::State_None;
    std::vector<AssetBundleLoader*> depLoaders;
    int priority = 0;
    int id = 0;
    bool holdsReadUnit = false;  // took a unit of the read budget; only then does finishing give one back

protected:
    // Takes the handler chain, clears it and runs every handler once with the record (nullptr on failure).
    void FireEvent();
    AssetBundleManager& manager_;
    bool depLoadersMade_ = false;

private:
    std::vector<LoadAssetCompleteHandler> handlers_;
};

class MobileAssetBundleLoader final : public AssetBundleLoader {
public:
    MobileAssetBundleLoader(AssetBundleManager& manager, const AssetBundleData& data);
    void Start() override;
    void LoadBundle() override;
    void Complete() override;
    void Error() override;
    // The read finished: the bundle as a worker parsed and decoded it, or failed with a reason.
    void OnReadFinished(BundleRead read);

private:
    void LoadDepends();
    void CheckDepComplete();
    void OnBundleUnload();
    [[nodiscard]] bool WaitsOn(const AssetBundleLoader& other, int depth) const;

    int pendingDeps_ = 0;
    bool errorFlag_ = false;  // sticky for the life of the process
    std::unique_ptr<engine::AssetBundle> freshBundle_;
    std::filesystem::path sourcePath_;
};

// For a path the dependency data does not know: fails on start, every time.
class MissingAssetBundleLoader final : public AssetBundleLoader {
public:
    using AssetBundleLoader::AssetBundleLoader;
    void Start() override;
};

}  // namespace game
