// tests/ads/ads_fixture.h: a fresh world, facade and ad services per test, a recording adapter and a
// recording SDK, and a stepped clock that drains the main-thread dispatcher like a frame does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_policy_service.h"
#include "ads/ad_service.h"
#include "ads/analytics_service.h"
#include "ads/cross_promote_service.h"
#include "ads/interstitial_pacing_service.h"
#include "ads/sdk_flags.h"
#include "ads/sim/ad_sdk.h"
#include "core/app/app_facade.h"
#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/data/wall_clock.h"
#include "tests/support/service_fixture.h"

namespace game::testing {

// Records every adapter call as "Name(args)".
class RecordingAdapter final : public AdNetworkAdapter {
public:
    // Calls are kept in order, so a test can compare the whole vector and prove both the sequence
    // and the absence of extra calls. IsLoaded is recorded too, so a test that queries loading
    // must allow for that entry or clear the list.
    std::vector<std::string> calls;
    // One answer for every id, registered or not; a false from the facade while this is true was
    // decided before the adapter.
    bool loaded = true;
    void LoadBanner(const std::string& id) override { calls.push_back("LoadBanner(" + id + ")"); }
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial(" + id + ")"); }
    void LoadVideo(const std::string& id) override { calls.push_back("LoadVideo(" + id + ")"); }
    void ShowBanner(const std::string& id, const std::string&) override {
        calls.push_back("ShowBanner(" + id + ")");
    }
    void RemoveBanner() override { calls.push_back("RemoveBanner()"); }
    void ShowInterstitial(const std::string& id, const std::string&) override {
        calls.push_back("ShowInterstitial(" + id + ")");
    }
    void ShowVideo(const std::string& id, const std::string&) override {
        calls.push_back("ShowVideo(" + id + ")");
    }
    bool IsLoaded(const std::string& id) override {
        calls.push_back("IsLoaded(" + id + ")");
        return loaded;
    }
};

// Records the calls the game makes into the SDK; never calls back by itself.
class RecordingSdk final : public AdSdk,
                           AdSdk::AdsInversorClass,
                           AdSdk::BannerInversorClass,
                           AdSdk::SplashInversorClass {
public:
    // One class serves both the rewarded and the interstitial slot; the name prefix in each entry
    // tells them apart in the shared call list.
    class Full final : public AdSdk::FullScreenClass {
    public:
        // Keeps a reference to the recorder that owns it as a member, so it must not outlive that
        // recorder.
        Full(RecordingSdk& sdk, std::string name) : sdk_(sdk), name_(std::move(name)) {}
        void LoadvornQRB(std::string_view id) override {
            sdk_.calls.push_back(name_ + ".LoadvornQRB(" + std::string(id) + ")");
        }
        void ShowvornQRB() override { sdk_.calls.push_back(name_ + ".ShowvornQRB()"); }
        // The query is not recorded, so asking whether an ad is ready leaves the call list
        // unchanged.
        bool HasvornQRB() override { return has; }
        bool has = true;

    private:
        RecordingSdk& sdk_;
        std::string name_;
    };

    std::vector<std::string> calls;
    // Null until Pusibvornlish hands the proxy over. Tests play the SDK's part by calling its
    // callbacks, so the network's init must have run first.
    std::shared_ptr<Quendrix> proxy;
    Full reward{*this, "RewardInversor"};
    Full interstitial{*this, "InterstialInversor"};
    std::vector<std::vector<std::string>> eventKeys;

    // The recorder implements the ads, banner and splash interfaces itself and returns itself for
    // each. The two full-screen slots need separate objects because they share one interface.
    AdSdk::AdsInversorClass& AdsInversor() override { return *this; }
    AdSdk::FullScreenClass& RewardInversor() override { return reward; }
    AdSdk::FullScreenClass& InterstialInversor() override { return interstitial; }
    AdSdk::BannerInversorClass& BannerInversor() override { return *this; }
    AdSdk::SplashInversorClass& SplashInversor() override { return *this; }
    void Pusibvornlish(std::shared_ptr<Quendrix> p) override {
        calls.push_back("Pusibvornlish");
        proxy = std::move(p);
    }
    // Records the name and the two sizes, not the contents: an event called x with two keys and
    // two values becomes "fireBaseOnEvent(x,2,2)". Unequal sizes would show up here.
    void fireBaseOnEvent(std::string_view name, const std::vector<std::string>& keys,
                         const std::vector<std::string>& values) override {
        calls.push_back("fireBaseOnEvent(" + std::string(name) + "," + std::to_string(keys.size()) + "," +
                        std::to_string(values.size()) + ")");
    }
    void LoadvornQRB(std::string_view id) override {
        calls.push_back("BannerInversor.LoadvornQRB(" + std::string(id) + ")");
    }
    void ShowvornQRB() override { calls.push_back("BannerInversor.ShowvornQRB()"); }
    void RemovevornQRB() override { calls.push_back("BannerInversor.RemovevornQRB()"); }
    void ShowQX9NYAdsFunc(std::string_view id, std::string_view scene) override {
        calls.push_back("ShowQX9NYAdsFunc(" + std::string(id) + "," + std::string(scene) + ")");
    }
};

// The ad services are singletons, so they are reset on both sides of a test: before it, to drop
// what an earlier test left, and after it, so nothing set here reaches a later one.
class AdsTest : public ServiceTest {
protected:
    AdsTest() { ResetAds(); }
    ~AdsTest() override {
        ResetAds();
        // Takes back an SDK that a test installed globally, so that the recorder does not stay
        // installed after its test.
        InstallAdSdk(nullptr);
    }

    // Table tests also call this between cases. It drops the registered listeners and the adapter,
    // so setup and registration have to be repeated afterwards.
    static void ResetAds() {
        AdService::ResetForTests();
        AdPolicyService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        CrossPromoteService::ResetForTests();
        AnalyticsService::ResetForTests();
        RemoteConfigService::ResetForTests();
        SdkFlags::SetAdOnScreen(false);
        AppFacade::ResetForTests();
    }

    // Frames of at most 0.1 s covering the seconds: each drains the dispatcher, then steps the clock and
    // its timers.
    void Frame(double seconds = 1.0 / 60.0) {
        // Adding 0.999 before the cut rounds up: 0.2 s gives 2 frames of 0.1 s, and 0.25 s gives 3
        // of about 0.083 s. The default of one sixtieth gives 1.
        int frames = static_cast<int>(seconds / 0.1 + 0.999);
        // Zero seconds would come out as no frames; the floor of one keeps the drain.
        if (frames < 1) frames = 1;
        for (int i = 0; i < frames; ++i) {
            // Draining comes before the step, so whatever a timer posts during the last step waits
            // for the next Frame or Drain.
            engine::MainThread().Drain();
            Step(seconds / frames);
        }
    }
    static void Drain() { engine::MainThread().Drain(); }

    // Writes the value straight into the shared map as a string, replacing an earlier one under
    // the same key.
    static void SetRemote(const std::string& key, const std::string& value) {
        GlobalState::RemoteConfig[key] = value;
    }
};

}  // namespace game::testing
