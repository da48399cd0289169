/*
 * Routes ad calls from the game to the network adapter and keeps, by placement id, the listener
 * that gets the events back. InitSetup comes first, then the registrations, then CreateNetwork,
 * which hands the adapter the set-up data as it stands at that moment. A full-screen show stores
 * its completion on the id's listener before the adapter is called, and the listener runs it on
 * close. In test mode load, show and remove calls stop here.
 */
#include "ads/ad_service.h"

#include "ads/ad_policy_service.h"
#include "ads/android_ad_network.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "engine/core/log.h"

namespace game {

void AdService::InitSetup() {
    if (!setup_) setup_ = std::make_unique<AdSetupData>();
}

// Register asks this before it makes a listener, so a refused registration leaves nothing behind.
bool AdService::RequireSetup() const {
    if (setup_) return true;
    engine::Log::Error("AdArgs参数为空,请先执行InitSdkID");
    return false;
}

// Ids {a, a} enter the listener once and log once. A listener whose ids were all taken has no map
// entry; owned_ keeps it alive, because its hooks hold it only weakly.
void AdService::Enter(const std::shared_ptr<AdListener>& listener, const Ids& ids) {
    for (const std::string& id : ids) {
        if (listeners_.contains(id)) {
            engine::Log::Error("CreateAdAction is contain:{}", id);
            continue;
        }
        listeners_.emplace(id, listener);
    }
}

void AdService::CreateNetwork(int kind, AdNetworkAdapter::InitDone done) {
    if (kind != AdNetworkKind::Tavro) return;
    // Stored before Init, so a done callback that runs inside Init already finds the adapter in
    // place.
    adapter_ = std::make_shared<AndroidAdNetwork>();
    adapter_->SetDebug(debug_);
    adapter_->Init(setup_ ? *setup_ : AdSetupData{}, std::move(done));
}

// The warning names just the first operation that found no adapter; later ones get nullptr
// silently.
AdNetworkAdapter* AdService::AdapterOrWarn(const char* operation) {
    if (adapter_) return adapter_.get();
    if (!warnedNoAdapter_) {
        warnedNoAdapter_ = true;
        engine::Log::Warn("ads: no ad network was created; {} and every later ad call are ignored",
                          operation);
    }
    return nullptr;
}

bool AdService::IsLoaded(const std::string& id, const std::string& scene) {
    if (test_) return true;
    // Checked before the id, so asking ahead of the network's init report answers false without an
    // error line.
    if (!GlobalState::IsAdReady) return false;
    if (!listeners_.contains(id)) {
        engine::Log::Error("IsLoad is not contain:{}, path : {}", id, scene);
        return false;
    }
    AdNetworkAdapter* adapter = AdapterOrWarn("IsLoaded");
    return adapter != nullptr && adapter->IsLoaded(id);
}

void AdService::ShowVideo(const std::string& id, const std::string& scene, Completion completion) {
    if (test_) {
        if (completion) completion(true);
        return;
    }
    if (!AdPolicyService::Instance().CanShowVideo()) {
        Facade::Instance().SendNotification(
            UiNotification::ToastShow,
            BodyArray{BodyValue(LocalizedTexts::VideoLimitReached), BodyValue(2.0f)});
        return;
    }
    // The wrapper makes the stored function non-empty even when the caller passed none:
    // VideoAdListener ignores a close without a stored completion, and the video would then go
    // uncounted.
    SetCompletion(id, [completion = std::move(completion)](bool rewarded) {
        if (completion) completion(rewarded);
    });
    if (AdNetworkAdapter* adapter = AdapterOrWarn("ShowVideo")) {
        // Marked only when an adapter exists: without one, no close or error would come to clear
        // the busy state.
        MarkShowAsked(id);
        adapter->ShowVideo(id, scene);
    }
}

void AdService::ShowInterstitial(const std::string& id, const std::string& scene, Completion completion) {
    if (test_) {
        if (completion) completion(true);
        return;
    }
    SetCompletion(id, [completion = std::move(completion)](bool shown) {
        if (completion) completion(shown);
    });
    if (AdNetworkAdapter* adapter = AdapterOrWarn("ShowInterstitial")) {
        MarkShowAsked(id);
        adapter->ShowInterstitial(id, scene);
    }
}

void AdService::SetCompletion(const std::string& id, Completion completion) {
    const auto it = listeners_.find(id);
    if (it != listeners_.end()) it->second->SetCompletion(std::move(completion));
}

void AdService::MarkShowAsked(const std::string& id) {
    const auto it = listeners_.find(id);
    if (it != listeners_.end()) it->second->MarkShowAsked();
}

// Ids registered together share one listener, and so one busy state and one completion.
bool AdService::IsFullScreenAdBusy() const {
    for (const auto& [id, listener] : listeners_)
        if (listener->IsFullScreenBusy()) return true;
    return false;
}

std::shared_ptr<AdListener> AdService::FindListener(const std::string& id) const {
    const auto it = listeners_.find(id);
    return it != listeners_.end() ? it->second : nullptr;
}

void AdService::LoadBanner(const std::string& id) {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("LoadBanner")) adapter->LoadBanner(id);
}
void AdService::ShowBanner(const std::string& id, const std::string& scene) {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("ShowBanner")) adapter->ShowBanner(id, scene);
}
void AdService::RemoveBanner() {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("RemoveBanner")) adapter->RemoveBanner();
}
void AdService::LoadInterstitial(const std::string& id) {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("LoadInterstitial")) adapter->LoadInterstitial(id);
}
void AdService::LoadVideo(const std::string& id) {
    engine::Log::Debug("ads: load video {} (test mode {})", id, test_);
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("LoadVideo")) adapter->LoadVideo(id);
}
void AdService::LoadNative(const std::string& id) {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("LoadNative")) adapter->LoadNative(id);
}
void AdService::ShowNative(const std::string& id, const std::string& scene) {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("ShowNative")) adapter->ShowNative(id, scene);
}
void AdService::RemoveNative() {
    if (test_) return;
    if (AdNetworkAdapter* adapter = AdapterOrWarn("RemoveNative")) adapter->RemoveNative();
}
// Tests adapter_ directly, so a splash with no network neither warns nor uses up the single
// warning.
void AdService::ShowSplash(const std::string& id, const std::string& scene) {
    if (test_ || !adapter_) return;
    adapter_->ShowSplash(id, scene);
}

}  // namespace game
