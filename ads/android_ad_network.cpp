/*
 * Adapts the ad facade to the native SDK and keeps the id lists that IsLoaded consults. Init only
 * registers the callback proxy; the lists are filled and the first loads started when the SDK's
 * init report comes back through the proxy to OnInitSuccess. Until then IsLoaded answers false for
 * every id. Banner calls also drive the backdrop panel, through the action the constructor gives
 * the proxy.
 */
#include "ads/android_ad_network.h"

#include <algorithm>

#include "ads/sdk_flags.h"
#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/ui/panel_service.h"

namespace game {

namespace {

constexpr const char* kBackdropPanel = "BannerBackdropView";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

AndroidAdNetwork::AndroidAdNetwork(std::shared_ptr<AdSdk> sdk)
    : sdk_(std::move(sdk)), proxy_(std::make_shared<AndroidAdCallbackProxy>()) {
    proxy_->SetBackdropAction([](bool show) {
        if (show) {
            PanelService::Instance().ShowPanel(kBackdropPanel);
        } else {
            PanelService::Instance().HidePanel(kBackdropPanel);
        }
    });
}

void AndroidAdNetwork::Init(const AdSetupData& setup, InitDone done) {
    setup_ = setup;
    proxy_->SetSetup(setup);
    // The action holds the adapter weakly: the adapter owns the proxy and the proxy owns the
    // action, so a strong pointer would form a cycle that never frees. If the adapter is gone when
    // the report arrives, nothing happens. shared_from_this needs the adapter to be held by a
    // shared_ptr already, so Init cannot be called from a constructor.
    proxy_->SetInitCompleteAction([weak = std::weak_ptr<AdNetworkAdapter>(shared_from_this())] {
        if (auto self = weak.lock()) static_cast<AndroidAdNetwork&>(*self).OnInitSuccess();
    });
    // Registration comes after the set-up and the action are stored, because from here on the SDK
    // may call the proxy from any thread.
    sdk_->AdsInversor().Pusibvornlish(proxy_);
    if (done) done(true, "");
}

// Each list is appended to, not replaced, so a second run would add the same ids again. An absent
// list skips its kind. Video and interstitial load the one id from GlobalState, while banners and
// natives load every id listed.
void AndroidAdNetwork::OnInitSuccess() {
    initComplete_ = true;
    if (setup_.videoIds) {
        videoIds_.insert(videoIds_.end(), setup_.videoIds->begin(), setup_.videoIds->end());
        LoadVideo(GlobalState::AdVideoId);
    }
    if (setup_.interstitialIds) {
        interstitialIds_.insert(interstitialIds_.end(), setup_.interstitialIds->begin(),
                                setup_.interstitialIds->end());
        LoadInterstitial(GlobalState::AdInterstitialId);
    }
    if (setup_.bannerIds) {
        bannerIds_.insert(bannerIds_.end(), setup_.bannerIds->begin(), setup_.bannerIds->end());
        for (const std::string& id : *setup_.bannerIds) LoadBanner(id);
    }
    if (setup_.nativeIds) {
        nativeIds_.insert(nativeIds_.end(), setup_.nativeIds->begin(), setup_.nativeIds->end());
        for (const std::string& id : *setup_.nativeIds) LoadNative(id);
    }
}

void AndroidAdNetwork::LoadBanner(const std::string& id) {
    sdk_->BannerInversor().LoadvornQRB(id);
}
void AndroidAdNetwork::LoadInterstitial(const std::string& id) {
    sdk_->InterstialInversor().LoadvornQRB(id);
}
void AndroidAdNetwork::LoadVideo(const std::string& id) {
    sdk_->RewardInversor().LoadvornQRB(id);
}

void AndroidAdNetwork::ShowBanner(const std::string& /*id*/, const std::string& /*scene*/) {
    sdk_->BannerInversor().ShowvornQRB();
    // Brings the backdrop back for a banner that was displayed before. On the first show the flag
    // is still false, and the proxy's OnDisplay raises the panel once the SDK reports the banner.
    if (proxy_->IsBannerShown() && proxy_->BackdropAction()) proxy_->BackdropAction()(true);
}

void AndroidAdNetwork::RemoveBanner() {
    if (proxy_->BackdropAction()) proxy_->BackdropAction()(false);
    sdk_->BannerInversor().RemovevornQRB();
}

void AndroidAdNetwork::ShowInterstitial(const std::string& /*id*/, const std::string& /*scene*/) {
    sdk_->InterstialInversor().ShowvornQRB();
}
void AndroidAdNetwork::ShowVideo(const std::string& /*id*/, const std::string& /*scene*/) {
    sdk_->RewardInversor().ShowvornQRB();
}

void AndroidAdNetwork::SetDebug(bool flag) {
    AdNetworkAdapter::SetDebug(flag);
    proxy_->SetDebug(flag);
}

bool AndroidAdNetwork::IsLoaded(const std::string& id) {
    if (Contains(videoIds_, id)) return sdk_->RewardInversor().HasvornQRB();
    if (Contains(interstitialIds_, id)) return sdk_->InterstialInversor().HasvornQRB();
    // Banners are not asked of the SDK: being in the list is enough. Any other id, a native one
    // included, gives false.
    return Contains(bannerIds_, id);
}

void AndroidAdNetwork::ShowSplash(const std::string& id, const std::string& scene) {
    const RemoteConfigService& remote = RemoteConfigService::Instance();
    if (remote.IsWarmStartSplash()) {
        // Forgetting the flag first makes the next test pass, so the forced setting shows the
        // splash even right after an ad.
        if (remote.IsWarmStartSplashForced()) SdkFlags::SetAdOnScreen(false);
        if (!SdkFlags::IsAdOnScreen()) {
            AdNetworkAdapter::ShowSplash(id, scene);
            sdk_->SplashInversor().ShowQX9NYAdsFunc(id, scene);
        }
    }
    // An ad on screen suppresses the splash for one resume only; without this reset, later resumes
    // would be skipped too.
    SdkFlags::SetAdOnScreen(false);
}

}  // namespace game
