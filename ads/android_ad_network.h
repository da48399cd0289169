// ads/android_ad_network.h: the adapter of ad-network kind 1: turns the facade's calls into the native SDK's
// static calls and owns the callback proxy. It also holds the splash rule run on every resume.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network_adapter.h"
#include "ads/android_ad_callback_proxy.h"
#include "ads/sim/ad_sdk.h"

namespace game {

class AndroidAdNetwork final : public AdNetworkAdapter {
public:
    // Talks to sdk; by default the installed one (CurrentAdSdk). Main thread.
    explicit AndroidAdNetwork(std::shared_ptr<AdSdk> sdk = CurrentAdSdk());

    // Stores the set-up on itself and the proxy, registers the proxy with the SDK (Pusibvornlish), then
    // reports (true, "") at once: the SDK's own init completes later, through the proxy.
    void Init(const AdSetupData& setup, InitDone done) override;
    void LoadBanner(const std::string& id) override;
    void LoadInterstitial(const std::string& id) override;
    void LoadVideo(const std::string& id) override;
    // The ids and scenes are not passed on: the SDK shows whatever it loaded for the kind.
    void ShowBanner(const std::string& id, const std::string& scene) override;
    void RemoveBanner() override;
    void ShowInterstitial(const std::string& id, const std::string& scene) override;
    void ShowVideo(const std::string& id, const std::string& scene) override;
    void SetDebug(bool flag) override;
    // Video ids ask the SDK, interstitial ids too; a banner id is loaded once init completed.
    [[nodiscard]] bool IsLoaded(const std::string& id) override;
    // With "isHotStaringForSplash" on, shows the splash unless an ad was on screen ("isHotSplashCrazy"
    // forgets that first); the ad-on-screen flag is cleared in every case.
    void ShowSplash(const std::string& id, const std::string& scene) override;

    // Run on the main thread once the SDK reported its init: fills the id lists and loads every kind.
    void OnInitSuccess();

    [[nodiscard]] AndroidAdCallbackProxy& Proxy() { return *proxy_; }
    [[nodiscard]] bool IsInitComplete() const { return initComplete_; }

private:
    std::shared_ptr<AdSdk> sdk_;
    std::shared_ptr<AndroidAdCallbackProxy> proxy_;
    AdSetupData setup_;
    std::vector<std::string> videoIds_;
    std::vector<std::string> interstitialIds_;
    std::vector<std::string> bannerIds_;
    std::vector<std::string> nativeIds_;
    bool initComplete_ = false;
};

}  // namespace game
