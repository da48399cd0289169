/*
 * Loads bundles in batches on one thread, with a worker pool doing the file work. LoadWithPriority
 * only notes a loader in nonComplete_; the next Tick moves it to currentLoadQueue_ and starts it,
 * Enqueue puts it in requestQueue_ once its dependencies have settled, CheckQueue spends a budget
 * unit on its read and FinishReads hands the result back. LoadComplete, reached on failure too,
 * returns the unit and ends the batch when nothing is left. Dependency data must be in place
 * before a load is requested, because the bundle is looked up at once.
 */
#include "core/assets/asset_bundle_manager.h"

#include <algorithm>
#include <cmath>

#include "core/assets/digest_util.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

// The worker's result; a read the pool dropped or one that threw anyway is a failed read, never an exception
// in the frame.
BundleRead TakeResult(std::future<BundleRead>& future) {
    try {
        // get rethrows whatever the worker threw, and throws by itself when the task was dropped
        // before it ran.
        return future.get();
    } catch (...) {
        BundleRead read;
        read.file.error = "the read was stopped";
        return read;
    }
}

template <class T>
void AddUnique(std::vector<T*>& v, T* item) {
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
}

template <class T>
void RemoveOne(std::vector<T*>& v, T* item) {
    // A missing item is normal: loaders started only as dependencies finish through LoadComplete
    // without ever being in currentLoadQueue_.
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

AssetBundleManager& AssetBundleManager::Instance() {
    static AssetBundleManager instance;
    return instance;
}

// Starts with a default reader, because lookups dereference reader_ without a null test, even
// before Init.
AssetBundleManager::AssetBundleManager() : reader_(std::make_unique<AssetBundleDataReader>()) {}

AssetBundleManager::~AssetBundleManager() {
    RemoveAll();
}

double AssetBundleManager::Now() const {
    if (clock_) return clock_();
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().timeSeconds : 0.0;
}

void AssetBundleManager::Init(std::function<void()> callback) {
    // Held until FinishReads has dealt with the dependency file; a second Init before then
    // replaces it.
    initCallback_ = std::move(callback);
    (void)resolver_.BundleCacheDir();
    // The null loader marks this as the dependency read. It takes no budget unit and belongs to no
    // batch.
    StartRead(nullptr, resolver_.GetBundleSourceFile(resolver_.DependFileName(), true));
}

void AssetBundleManager::Init(std::string_view bytes, std::function<void()> callback) {
    reader_ = AssetBundleDataReader::Create(bytes);
    initialized_ = true;
    if (callback) callback();
}

void AssetBundleManager::InitComplete() {
    initialized_ = true;
    // Moved out before the call, so it runs once and may itself call Init with a new callback
    // without that one being wiped.
    std::function<void()> callback = std::move(initCallback_);
    initCallback_ = nullptr;
    if (callback) callback();
}

AssetBundleLoader* AssetBundleManager::LoadWithPriority(std::string_view path, int priority,
                                                        LoadAssetCompleteHandler handler) {
    const std::string fileName = BundleFileName(path);
    AssetBundleLoader* loader = CreateLoader(fileName, path);
    // The latest request sets the priority, lower as well as higher, but dependencies are only
    // ever raised to it.
    if (loader->priority != priority) {
        loader->priority = priority;
        loader->RefreshPriority();
    }
    // Even for a bundle that is already loaded the handler waits for the next Tick, which starts
    // the loader and so fires it.
    loader->AddHandler(std::move(handler));
    loading_ = true;
    AddUnique(nonComplete_, loader);
    AddUnique(thisTime_, loader);
    return loader;
}

void AssetBundleManager::LoadPreLoader(const std::vector<std::string>& paths, std::function<void()> finish) {
    if (paths.empty()) {
        if (finish) finish();
        return;
    }
    // Each handler is a separate copy, so the count and finish are shared through pointers. With
    // three paths the third handler to run calls finish; failed loads count, and a path listed
    // twice counts twice because its loader holds two handlers.
    auto done = std::make_shared<std::size_t>(0);
    const std::size_t total = paths.size();
    auto shared = std::make_shared<std::function<void()>>(std::move(finish));
    for (const std::string& path : paths) {
        LoadWithPriority(path, 1, [done, total, shared](AssetBundleInfo*) {
            if (++*done == total && *shared) (*shared)();
        });
    }
}

AssetBundleLoader* AssetBundleManager::CreateLoader(const std::string& fileName, std::string_view path) {
    if (auto it = loaderCache_.find(fileName); it != loaderCache_.end()) return it->second;
    const AssetBundleData* data = reader_->GetAssetBundleInfo(fileName);
    // The short name is tried only for top-level requests; dependencies come with an empty path
    // and must match by file name.
    if (data == nullptr && !path.empty()) data = reader_->GetAssetBundleInfoByShortName(ToLowerAscii(path));
    // Missing loaders are not put in loaderCache_, so a later request looks the name up again and
    // can succeed once other dependency data is in.
    if (data == nullptr) {
        // A dependency's loader is held by its dependent for good; only top-level ones are freed once
        // finished.
        auto& owner = path.empty() ? loaders_ : missingLoaders_;
        owner.push_back(std::make_unique<MissingAssetBundleLoader>(*this));
        return owner.back().get();
    }
    // A record found by short name may be cached under its full name already: one loader per bundle.
    if (auto it = loaderCache_.find(data->fullName); it != loaderCache_.end()) {
        loaderCache_.emplace(fileName, it->second);
        return it->second;
    }
    loaders_.push_back(std::make_unique<MobileAssetBundleLoader>(*this, *data));
    AssetBundleLoader* loader = loaders_.back().get();
    loaderCache_.emplace(fileName, loader);
    // Cached under both names, so a request by either one reaches the same loader.
    if (data->fullName != fileName) loaderCache_.emplace(data->fullName, loader);
    return loader;
}

void AssetBundleManager::Tick() {
    ++tick_;
    // Restoring the earlier value keeps inTick_ true for the rest of the outer Tick after a nested
    // one returns.
    const bool outer = inTick_;  // a handler may tick a nested load (LoadTextAssetNow)
    inTick_ = true;
    DropFinishedMissingLoaders();
    if (loading_) {
        CheckNewLoaders();
        CheckQueue();
    }
    // Outside the loading_ test, because the dependency read of Init runs without a batch.
    FinishReads();
    inTick_ = outer;
}

void AssetBundleManager::CheckNewLoaders() {
    if (nonComplete_.empty()) return;
    // Taken out first: handlers run by Start may request more loads, which go into the emptied
    // list and wait for the next check.
    std::vector<AssetBundleLoader*> fresh = std::move(nonComplete_);
    nonComplete_.clear();
    // All loaders are entered before any is started. Start can finish a missing or loaded bundle
    // at once, and with the others not yet listed LoadComplete would take the batch for ended.
    for (AssetBundleLoader* loader : fresh) AddUnique(currentLoadQueue_, loader);
    // Progress restarts whenever new loaders join: with 2 still running and 3 new ones, total
    // becomes 5 and complete counts from 0 again.
    progress_ = AssetBundleLoadProgress{.total = static_cast<int>(currentLoadQueue_.size())};
    for (AssetBundleLoader* loader : fresh) loader->Start();
}

void AssetBundleManager::CheckQueue() {
    if (budget_ <= 0) return;
    if (!requestQueue_.empty()) {
        std::stable_sort(
            requestQueue_.begin(), requestQueue_.end(),
            [](const AssetBundleLoader* a, const AssetBundleLoader* b) { return a->CompareTo(*b) < 0; });
    }
    // With 100 units free and 130 loaders queued, the first 100 in order start reading and 30 stay
    // queued until finished reads give units back.
    while (budget_ > 0 && !requestQueue_.empty()) {
        AssetBundleLoader* loader = requestQueue_.front();
        requestQueue_.erase(requestQueue_.begin());
        LoadBundle(*loader);
    }
}

void AssetBundleManager::LoadBundle(AssetBundleLoader& loader) {
    // A loader that completed while queued is dropped here without costing a unit.
    if (loader.IsComplete()) return;
    loader.holdsReadUnit = true;
    budget_ -= 1;
    loader.LoadBundle();
}

void AssetBundleManager::Enqueue(AssetBundleLoader& loader) {
    if (budget_ < 0) budget_ = 0;
    // A loader can report its dependencies done more than once, for instance from the handler of
    // one that failed at once and again at the end of LoadDepends; it must be read only once.
    AddUnique(requestQueue_, &loader);
}

void AssetBundleManager::StartRead(MobileAssetBundleLoader* loader, const std::filesystem::path& path) {
    ++readsStarted_;
    if (!pool_) pool_ = std::make_unique<engine::WorkerPool>(kReaderThreads);
    // The path is captured by value, as the worker may run after this call has returned.
    std::future<BundleRead> result = loader == nullptr
                                         ? pool_->Submit([path] { return ReadDependencyFile(path); })
                                         : pool_->Submit([path] { return ReadBundleFile(path); });
    // A read started outside Tick (Init, earlier in the frame) counts from the coming Tick: were it to count
    // from the last one, the coming Tick would finish it only if the worker happened to be done by then, and
    // the frame it ends on would follow the machine's speed.
    reads_.push_back({loader, std::move(result), path, inTick_ ? tick_ : tick_ + 1});
}

void AssetBundleManager::WaitForPendingReads() {
    for (Read& r : reads_)
        if (r.result.valid()) r.result.wait();
}

void AssetBundleManager::FinishReads() {
    // Only reads started on an earlier frame finish, and only those whose bytes are in: a read always takes
    // at least one frame, like the asynchronous request it stands for.
    for (std::size_t i = 0; i < reads_.size();) {
        Read& r = reads_[i];
        // A read started during Tick 7 can finish in Tick 8 at the earliest; one started between
        // Ticks 7 and 8 counts from 8 and can finish in Tick 9.
        if (r.startTick >= tick_) {
            ++i;
            continue;
        }
        if (frameExactReads_ && r.result.valid()) r.result.wait();
        if (r.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // Everything needed is taken out of the entry before it is erased and before any handler
        // runs. Handlers can start reads or tick again, which changes reads_ and would leave r
        // dangling.
        BundleRead read = TakeResult(r.result);
        MobileAssetBundleLoader* loader = r.loader;
        const std::filesystem::path path = r.path;
        reads_.erase(reads_.begin() + static_cast<std::ptrdiff_t>(i));
        if (loader == nullptr) {
            if (!read.file.ok) {
                engine::Log::Error("{} not exist!", path.string());
                if (!read.file.missing)
                    engine::Log::Warn("assets: dependency file {} refused: {}", path.string(),
                                      read.file.error);
                reader_ = std::make_unique<AssetBundleDataReader>();
            } else {
                reader_ = AssetBundleDataReader::Create(read.file.bytes);
            }
            InitComplete();
        } else {
            loader->OnReadFinished(std::move(read));
        }
        i = 0;  // handlers may have started or finished other reads
    }
}

void AssetBundleManager::LoadComplete(AssetBundleLoader& loader) {
    // Only a loader that took a read unit gives one back; otherwise repeated loads of loaded or missing
    // bundles would grow the budget without bound.
    if (loader.holdsReadUnit) {
        loader.holdsReadUnit = false;
        budget_ += 1;
    }
    RemoveOne(currentLoadQueue_, &loader);
    if (OnProgress && progress_.total > 0) {
        progress_.loader = &loader;
        progress_.complete = progress_.total - static_cast<int>(currentLoadQueue_.size());
        const double ratio = static_cast<double>(progress_.complete) / progress_.total;
        // Rounds to whole percents: 1 of 3 gives a ratio of 0.333, which becomes 0.33 and then 33.
        progress_.percent = static_cast<float>(std::round(ratio * 100.0) / 100.0 * 100.0);
        OnProgress(progress_);
    }
    // Loads requested by handlers sit in nonComplete_ and keep the batch open until they have
    // ended too.
    if (currentLoadQueue_.empty() && nonComplete_.empty()) {
        loading_ = false;
        const double now = Now();
        // All records of the batch get the same time, so an early one does not age while later
        // ones load. Loaders that failed or were unloaded meanwhile have no record to stamp.
        for (AssetBundleLoader* l : thisTime_)
            if (l->bundleInfo != nullptr && l->bundleInfo->isReady) l->bundleInfo->readyTime = now;
        // Cleared before OnAllLoadComplete, so loads requested there form a new batch.
        thisTime_.clear();
        if (OnAllLoadComplete) OnAllLoadComplete();
    }
}

void AssetBundleManager::LoadError(AssetBundleLoader& loader) {
    engine::Log::Warn("Cant load AB : {}", loader.bundleName);
    // A failure ends like a success: the read unit goes back and the loader counts towards
    // progress and the end of the batch.
    LoadComplete(loader);
}

AssetBundleInfo& AssetBundleManager::CreateBundleInfo(const std::string& name,
                                                      std::unique_ptr<engine::AssetBundle> bundle,
                                                      const AssetBundleData* data) {
    auto info = std::make_unique<AssetBundleInfo>(*this, name, std::move(bundle), data);
    AssetBundleInfo& ref = *info;
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        engine::Log::Warn("assets: bundle {} loaded twice; the older record is dropped", name);
        // Must come before the insert: removal goes by name and would otherwise take the new
        // record.
        RemoveBundleInfo(name);
    }
    loaded_[name] = std::move(info);
    return ref;
}

void AssetBundleManager::RemoveBundleInfo(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // The record leaves the map before Dispose, so code run by its unloaded handler can no longer
    // find it; the local pointer keeps it alive until the end.
    std::unique_ptr<AssetBundleInfo> info = std::move(it->second);
    loaded_.erase(it);
    // Dependents let go first, so none keeps a pointer to a record that is gone.
    if (info->depChildren) {
        for (const std::string& child : *info->depChildren)
            if (auto c = loaded_.find(child); c != loaded_.end()) c->second->ForgetDependency(info.get());
    }
    info->Dispose();
}

// force only lifts the ban on unloading during a batch; a record must still be unused to go.
void AssetBundleManager::UnloadUnusedBundles(bool force) {
    if (!force && loading_) return;
    std::vector<std::string> names;
    names.reserve(loaded_.size());
    // The names are copied because each removal changes loaded_.
    for (const auto& [name, info] : loaded_) names.push_back(name);
    std::sort(names.begin(), names.end());  // a stable order, whatever the map's
    int removed = 0;
    bool removedInPass = true;
    // Passes repeat because unloading a bundle can free its dependencies. If b depends on a, the
    // first pass skips a and removes b, and the second removes a. loading_ is tested again each
    // time, since an unloaded handler may request a load.
    while (removedInPass && removed < kMaxUnloadsPerCall && (force || !loading_)) {
        removedInPass = false;
        for (std::size_t i = 0; i < names.size() && removed < kMaxUnloadsPerCall && (force || !loading_);) {
            auto it = loaded_.find(names[i]);
            if (it != loaded_.end() && it->second->IsUnused()) {
                RemoveBundleInfo(names[i]);
                // The next name moves into slot i, so i stays where it is.
                names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
                ++removed;
                removedInPass = true;
            } else {
                ++i;
            }
        }
    }
}

AssetBundleInfo* AssetBundleManager::GetBundleInfo(std::string_view path) const {
    // Looks up the derived file name only, without the short-name fallback of CreateLoader.
    auto it = loaded_.find(BundleFileName(path));
    return it == loaded_.end() ? nullptr : it->second.get();
}

// Removes the record whatever its owners, reference count or age.
void AssetBundleManager::RemoveBundle(std::string_view path) {
    RemoveBundleInfo(BundleFileName(path));
}

std::optional<std::string> AssetBundleManager::GetAssetBundleFullName(std::string_view shortName) const {
    const std::string* full = reader_->GetFullName(shortName);
    // Returns a copy, which stays valid when Init replaces the reader.
    return full != nullptr ? std::optional<std::string>(*full) : std::nullopt;
}

// A finished loader stays while a batch list still points to it, which also covers the time its
// own handlers run. requestQueue_ needs no test: missing loaders fail in Start and are never
// queued for a read.
void AssetBundleManager::DropFinishedMissingLoaders() {
    std::erase_if(missingLoaders_, [&](const std::unique_ptr<AssetBundleLoader>& l) {
        AssetBundleLoader* raw = l.get();
        const bool queued =
            std::find(nonComplete_.begin(), nonComplete_.end(), raw) != nonComplete_.end() ||
            std::find(currentLoadQueue_.begin(), currentLoadQueue_.end(), raw) != currentLoadQueue_.end() ||
            std::find(thisTime_.begin(), thisTime_.end(), raw) != thisTime_.end();
        return raw->IsComplete() && !queued;
    });
}

void AssetBundleManager::RemoveAll() {
    for (Read& r : reads_)
        if (r.result.valid()) r.result.wait();  // bounded: reads never block on special files
    // Results are dropped unread, so handlers of loads still running are not called.
    reads_.clear();
    currentLoadQueue_.clear();
    requestQueue_.clear();
    nonComplete_.clear();
    thisTime_.clear();
    // With the dependency sets emptied first, no record reaches for another while all are being
    // disposed in map order.
    for (auto& [name, info] : loaded_)
        if (info->deps) info->deps->clear();
    // Moved to a local map, so unloaded handlers find no records left to look up or remove.
    std::unordered_map<std::string, std::unique_ptr<AssetBundleInfo>> all = std::move(loaded_);
    loaded_.clear();
    for (auto& [name, info] : all) info->Dispose();
    all.clear();
    // Loaders go only after the records, whose unloaded handlers point to them.
    loaderCache_.clear();
    loaders_.clear();
    missingLoaders_.clear();
    loading_ = false;
    // Units held by the dropped reads would never come back through LoadComplete, so the budget is
    // set to full.
    budget_ = MaxRequest;
}

}  // namespace game
