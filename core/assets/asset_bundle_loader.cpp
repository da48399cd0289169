/*
 * Carries a bundle from request to record as a small state machine. Start asks the manager for the
 * dependency loaders and starts those not yet complete; once pendingDeps_ is zero the loader is
 * queued, and LoadBundle, OnReadFinished and then Complete or Error follow. Both endings run the
 * waiting handlers first and the manager's bookkeeping second. A loader outlives its record:
 * unloading puts it back to State_None, so a later Start reads the file again, while a failed
 * loader stays failed.
 */
#include "core/assets/asset_bundle_loader.h"

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/digest_util.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Construction and Start draw from the same counter, without a lock, so loaders must be made and
// started on one thread.
int& IdCounter() {
    static int counter = 0;
    return counter;
}

}  // namespace

AssetBundleLoader::AssetBundleLoader(AssetBundleManager& manager) : id(IdCounter()++), manager_(manager) {}

// Priority 5 goes before priority 1; at equal priority id 7 goes before id 9. Only a loader
// compared with itself gives 0.
int AssetBundleLoader::CompareTo(const AssetBundleLoader& other) const {
    if (priority != other.priority) return priority > other.priority ? -1 : 1;
    return id < other.id ? -1 : (id > other.id ? 1 : 0);
}

// A start takes a fresh id, so equal priorities are read in the order their loaders started.
void AssetBundleLoader::Start() {
    id = IdCounter()++;
}

// Recurses only into a loader it has just raised, so the walk ends even when the dependencies form
// a cycle.
void AssetBundleLoader::RefreshPriority() {
    for (AssetBundleLoader* dep : depLoaders) {
        if (dep->priority < priority) {
            dep->priority = priority;
            dep->RefreshPriority();
        }
    }
}

void AssetBundleLoader::FireEvent() {
    // The chain is moved out first, so a handler that adds another handler to this loader leaves
    // it for the next FireEvent instead of growing the vector being walked.
    std::vector<LoadAssetCompleteHandler> chain = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : chain)
        if (handler) handler(bundleInfo);
}

// Handlers run before the manager counts this loader as done. A load requested by a handler is
// thus already in nonComplete_ when LoadComplete tests for the end of the batch, and joins that
// batch.
void AssetBundleLoader::Complete() {
    FireEvent();
    manager_.LoadComplete(*this);
}

void AssetBundleLoader::Error() {
    FireEvent();
    manager_.LoadError(*this);
}

// Fails inside the call itself, so a caller must add its handler before calling Start.
void MissingAssetBundleLoader::Start() {
    AssetBundleLoader::Start();
    state = LoadState::State_Error;
    Error();
}

MobileAssetBundleLoader::MobileAssetBundleLoader(AssetBundleManager& manager, const AssetBundleData& data)
    : AssetBundleLoader(manager) {
    bundleData = &data;
    bundleName = data.fullName;
}

void MobileAssetBundleLoader::Start() {
    AssetBundleLoader::Start();
    if (errorFlag_) {
        state = LoadState::State_Error;
        Error();
        return;
    }
    switch (state) {
        // Already loaded: Complete finds bundleInfo set, builds nothing and only serves the new
        // handlers.
        case LoadState::State_Complete:
            Complete();
            break;
        case LoadState::State_Error:
            Error();
            break;
        case LoadState::State_None:
            state = LoadState::State_Loading;
            LoadDepends();
            break;
        case LoadState::State_Loading:
            break;  // the handler is in the chain and runs when the read ends
    }
}

// Follows only dependencies that are loading, as the others wait on nothing. If A needs B and B
// needs A, A starts B; B then finds A loading with B in its list, does not wait and is queued, and
// A follows when B has ended.
bool MobileAssetBundleLoader::WaitsOn(const AssetBundleLoader& other, int depth) const {
    if (depth > 64) return true;  // deeper than any real content: treat as a cycle
    for (const AssetBundleLoader* dep : depLoaders) {
        if (dep == &other) return true;
        if (const auto* mobile = dynamic_cast<const MobileAssetBundleLoader*>(dep);
            mobile != nullptr && mobile->state == LoadState::State_Loading &&
            mobile->WaitsOn(other, depth + 1))
            return true;
    }
    return false;
}

void MobileAssetBundleLoader::LoadDepends() {
    // The list is built once and kept across unloads; a reload walks the same loaders and restarts
    // those that were unloaded too.
    if (!depLoadersMade_) {
        depLoadersMade_ = true;
        for (const std::string& dep : bundleData->dependencies) {
            AssetBundleLoader* loader = manager_.CreateLoader(dep, "");
            if (loader == this) {
                engine::Log::Warn("assets: bundle {} lists itself as a dependency; ignored", bundleName);
                continue;
            }
            depLoaders.push_back(loader);
        }
        RefreshPriority();
    }
    pendingDeps_ = 0;
    for (AssetBundleLoader* dep : depLoaders) {
        // A failed dependency counts as complete as well, so it does not keep this bundle from
        // loading.
        if (dep->IsComplete()) continue;
        // Two bundles waiting on each other would wait forever: bad dependency data must not hang the game.
        if (auto* mobile = dynamic_cast<MobileAssetBundleLoader*>(dep);
            mobile != nullptr && mobile->WaitsOn(*this, 0)) {
            engine::Log::Warn("assets: dependency cycle between {} and {}; not waiting", bundleName,
                              dep->bundleName);
            continue;
        }
        // Count and handler come before Start, because Start can end the dependency within the
        // call and run the handler at once.
        ++pendingDeps_;
        dep->AddHandler([this](AssetBundleInfo*) {
            --pendingDeps_;
            CheckDepComplete();
        });
        dep->Start();
    }
    // Queues the loader when no dependency had to be waited for.
    CheckDepComplete();
}

void MobileAssetBundleLoader::CheckDepComplete() {
    if (pendingDeps_ == 0 && state == LoadState::State_Loading) manager_.Enqueue(*this);
}

void MobileAssetBundleLoader::LoadBundle() {
    sourcePath_ = manager_.PathResolver().GetBundleSourceFile(bundleName, true);
    if (state == LoadState::State_Error) return;
    manager_.StartRead(this, sourcePath_);
}

void MobileAssetBundleLoader::OnReadFinished(BundleRead read) {
    if (!read.file.ok) {
        Error();
        // The error line is the source path alone, as every build has logged it; the reason goes beside it.
        engine::Log::Error("_loadAssetBundleWww error:{}", sourcePath_.string());
        if (read.file.missing) {
            engine::Log::Debug("assets: read of {} failed: {}", sourcePath_.string(), read.file.error);
        } else {
            engine::Log::Warn("assets: bundle file {} refused: {}", sourcePath_.string(), read.file.error);
        }
        return;
    }
    if (!read.contents) {
        engine::Log::Warn("assets: '{}' is not a usable bundle: {}", bundleName, read.parseError);
        // Bytes that are no bundle fail the load: a "ready" record without a bundle would hand out nothing.
        Error();
        engine::Log::Error("assets: {} is not a bundle after unscrambling (wrong key byte?)",
                           sourcePath_.string());
        return;
    }
    freshBundle_ =
        engine::AssetBundle::FromContents(std::move(*read.contents), bundleName, std::move(read.decoded));
    Complete();
}

void MobileAssetBundleLoader::Complete() {
    // Null on a first load or after an unload; only then is there a fresh bundle to turn into a
    // record.
    if (bundleInfo == nullptr) {
        state = LoadState::State_Complete;
        AssetBundleInfo& info =
            manager_.CreateBundleInfo(ToLowerAscii(bundleName), std::move(freshBundle_), bundleData);
        bundleInfo = &info;
        info.isReady = true;
        // The record keeps a pointer to this loader, so the loader must live until the record is
        // disposed.
        info.onUnloaded = [this](AssetBundleInfo&) { OnBundleUnload(); };
        for (AssetBundleLoader* dep : depLoaders) info.AddDependency(dep->bundleInfo);
        freshBundle_.reset();
    }
    AssetBundleLoader::Complete();
}

void MobileAssetBundleLoader::Error() {
    // Makes every later Start fail at once, without another read.
    errorFlag_ = true;
    state = LoadState::State_Error;
    bundleInfo = nullptr;
    freshBundle_.reset();
    AssetBundleLoader::Error();
}

void MobileAssetBundleLoader::OnBundleUnload() {
    bundleInfo = nullptr;
    state = LoadState::State_None;
    // The next request starts from priority 0. RefreshPriority only raises, so dependencies above
    // 0 keep their priority.
    if (priority != 0) {
        priority = 0;
        RefreshPriority();
    }
}

}  // namespace game
