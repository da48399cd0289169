// core/assets/asset_bundle_manager.h: turns asset paths into loaded bundles: dependencies first, reads queued
// by priority under a budget, records reference-counted and unloaded when unused. Main thread; Tick once a
// frame.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/assets/asset_bundle_data_reader.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_loader.h"
#include "core/assets/asset_bundle_path_resolver.h"
#include "core/assets/bundle_read.h"
#include "engine/time/worker_pool.h"

namespace game {

struct AssetBundleLoadProgress {
    float percent = 0.0f;
    int total = 0;
    int complete = 0;
    AssetBundleLoader* loader = nullptr;
};
using LoadProgressHandler = std::function<void(const AssetBundleLoadProgress&)>;

class AssetBundleManager {
public:
    static constexpr int MaxRequest = 100;    // reads queued or running at once
    static constexpr int kReaderThreads = 4;  // the pool that reads, unscrambles and decodes
    static constexpr int kMaxUnloadsPerCall = 100;
    static constexpr const char* kObjectName = "AssetBundleManager";

    // The game's one manager (kept for the whole process). Tests build their own.
    static AssetBundleManager& Instance();
    AssetBundleManager();
    ~AssetBundleManager();  // RemoveAll
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // Reads dep.all from the bundle folder on a later frame, then runs callback once, whether or not it was
    // read (unreadable: "<path> not exist!" logged and an empty reader).
    void Init(std::function<void()> callback);
    // Reads dependency data from bytes now (form detected), then runs callback if given.
    void Init(std::string_view bytes, std::function<void()> callback);

    // Loads the bundle of an asset path; the handler runs on a later frame with the record, or nullptr.
    AssetBundleLoader* Load(std::string_view path, LoadAssetCompleteHandler handler) {
        return LoadWithPriority(path, 0, std::move(handler));
    }
    AssetBundleLoader* LoadWithPriority(std::string_view path, int priority,
                                        LoadAssetCompleteHandler handler);
    // Loads every path at priority 1; finish runs once all have ended.
    void LoadPreLoader(const std::vector<std::string>& paths, std::function<void()> finish);

    // Disposes unused records, at most 100 per call; without force nothing happens while a batch runs.
    void UnloadUnusedBundles(bool force);
    void CheckUnusedBundle() { UnloadUnusedBundles(false); }
    // The loaded record of an asset path, or nullptr.
    [[nodiscard]] AssetBundleInfo* GetBundleInfo(std::string_view path) const;
    // Disposes and removes the record of an asset path at once (its dependents let go of it first).
    void RemoveBundle(std::string_view path);
    [[nodiscard]] std::optional<std::string> GetAssetBundleFullName(std::string_view shortName) const;
    [[nodiscard]] bool IsCurrentLoading() const { return loading_; }
    // Stops every read, disposes every record, clears the queues, the loaded map and the loader cache.
    void RemoveAll();

    // Runs the frame's work: starts new loaders, hands queued loaders to reads, finishes reads started on an
    // earlier frame.
    void Tick();
    // Blocks until every running read has its bytes (they still finish on the next Tick). Tests and tools use
    // it so the frame a load ends on does not depend on the disk.
    void WaitForPendingReads();
    // Frame-exact runs (headless, fixed step) set this: every read then ends on the Tick after it started,
    // waiting for its bytes if it must, so the frame a load ends on never follows the disk or the machine.
    void SetFrameExactReads(bool on) { frameExactReads_ = on; }

    // Settings.
    AssetBundlePathResolver& PathResolver() { return resolver_; }
    void SetBundleDirectory(std::filesystem::path dir) { resolver_.SetBundleDirectory(std::move(dir)); }
    // Engine time in seconds; by default the current world's scaled time (0 without a world).
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    [[nodiscard]] double Now() const;
    [[nodiscard]] const AssetBundleDataReader& DataReader() const { return *reader_; }
    [[nodiscard]] int RequestBudget() const { return budget_; }
    [[nodiscard]] std::size_t LoadedBundleCount() const { return loaded_.size(); }
    [[nodiscard]] int ReadsStarted() const { return readsStarted_; }
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    LoadProgressHandler OnProgress;
    std::function<void()> OnAllLoadComplete;

private:
    friend class AssetBundleLoader;
    friend class MobileAssetBundleLoader;
    friend class MissingAssetBundleLoader;
    struct Read {
        MobileAssetBundleLoader* loader;  // nullptr: the dep.all read
        std::future<BundleRead> result;
        std::filesystem::path path;
        long long startTick;  // the Tick it counts from; it finishes on a later one
    };

    AssetBundleLoader* CreateLoader(const std::string& fileName, std::string_view path);
    void CheckNewLoaders();
    void CheckQueue();
    void LoadBundle(AssetBundleLoader& loader);
    void Enqueue(AssetBundleLoader& loader);
    void StartRead(MobileAssetBundleLoader* loader, const std::filesystem::path& path);
    void FinishReads();
    void InitComplete();
    void LoadComplete(AssetBundleLoader& loader);
    void LoadError(AssetBundleLoader& loader);
    AssetBundleInfo& CreateBundleInfo(const std::string& name, std::unique_ptr<engine::AssetBundle> bundle,
                                      const AssetBundleData* data);
    void RemoveBundleInfo(const std::string& name);
    void DropFinishedMissingLoaders();

    AssetBundlePathResolver resolver_;
    std::unique_ptr<AssetBundleDataReader> reader_;
    std::function<double()> clock_;
    std::function<void()> initCallback_;
    int budget_ = MaxRequest;
    std::vector<AssetBundleLoader*> requestQueue_;
    std::vector<AssetBundleLoader*> currentLoadQueue_;  // top-level loaders of the running batch
    std::vector<AssetBundleLoader*> nonComplete_;       // requested since the last check
    std::vector<AssetBundleLoader*> thisTime_;          // every top-level loader of the batch
    std::unordered_map<std::string, std::unique_ptr<AssetBundleInfo>> loaded_;  // lower-case full name
    std::vector<std::unique_ptr<AssetBundleLoader>> loaders_;                   // owned, one per bundle
    std::unordered_map<std::string, AssetBundleLoader*> loaderCache_;           // file name -> loader
    std::vector<std::unique_ptr<AssetBundleLoader>> missingLoaders_;            // freed once finished
    std::vector<Read> reads_;
    std::unique_ptr<engine::WorkerPool> pool_;  // made on the first read
    AssetBundleLoadProgress progress_;
    long long tick_ = 0;
    bool inTick_ = false;  // reads started now count from this Tick, else from the coming one
    bool frameExactReads_ = false;
    int readsStarted_ = 0;
    bool loading_ = false;
    bool initialized_ = false;
};

}  // namespace game
