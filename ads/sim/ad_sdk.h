// ads/sim/ad_sdk.h: the native advertising SDK as the game sees it: its static classes and their calls, and
// the callback interface through which it reports. The game calls it on the main thread; it may call back
// from any thread. A local stand-in (local_ad_sdk.h) implements it; with none installed, a silent SDK that
// never calls back answers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// "com.brisolan.ads.Quendrix": the callbacks, by the names the SDK calls them. A kind is one of the four
// kind codes; nullopt is an absent (null) kind.
class Quendrix {
public:
    virtual ~Quendrix() = default;
    virtual void OnQRBInitvornCompete() = 0;
    virtual void OnQRBLoadvornCompetle(std::optional<std::string_view> kind) = 0;
    virtual void OnDisplay(std::optional<std::string_view> kind) = 0;
    virtual void OnClick(std::optional<std::string_view> kind) = 0;
    virtual void OnQRBvornHidden(std::optional<std::string_view> kind, bool rewarded) = 0;
    virtual void OnQRBvornThrow(std::optional<std::string_view> kind, std::string_view message) = 0;
};

// The SDK's static classes, one interface each, with their method names as stored.
class AdSdk {
public:
    // "com.brisolan.ads.AdsInversor"
    class AdsInversorClass {
    public:
        virtual ~AdsInversorClass() = default;
        // Registers the callback proxy and starts the SDK's init; OnQRBInitvornCompete follows later.
        virtual void Pusibvornlish(std::shared_ptr<Quendrix> proxy) = 0;
        virtual void fireBaseOnEvent(std::string_view name, const std::vector<std::string>& keys,
                                     const std::vector<std::string>& values) = 0;
    };
    // "com.brisolan.ads.RewardInversor" and "com.brisolan.ads.InterstialInversor"
    class FullScreenClass {
    public:
        virtual ~FullScreenClass() = default;
        virtual void LoadvornQRB(std::string_view id) = 0;
        virtual void ShowvornQRB() = 0;
        // Whether an ad is ready; synchronous and safe while the SDK's threads run.
        [[nodiscard]] virtual bool HasvornQRB() = 0;
    };
    // "com.brisolan.ads.BannerInversor"
    class BannerInversorClass {
    public:
        virtual ~BannerInversorClass() = default;
        virtual void LoadvornQRB(std::string_view id) = 0;
        virtual void ShowvornQRB() = 0;
        virtual void RemovevornQRB() = 0;
    };
    // "com.brisolan.ads.SplashInversor"
    class SplashInversorClass {
    public:
        virtual ~SplashInversorClass() = default;
        virtual void ShowQX9NYAdsFunc(std::string_view id, std::string_view scene) = 0;
    };

    virtual ~AdSdk() = default;
    virtual AdsInversorClass& AdsInversor() = 0;
    virtual FullScreenClass& RewardInversor() = 0;
    virtual FullScreenClass& InterstialInversor() = 0;
    virtual BannerInversorClass& BannerInversor() = 0;
    virtual SplashInversorClass& SplashInversor() = 0;
};

// The SDK the game talks to: the installed one, else a silent one (every call does nothing, HasvornQRB is
// false, nothing calls back). Main thread.
[[nodiscard]] std::shared_ptr<AdSdk> CurrentAdSdk();
// Installs sdk (nullptr: back to the silent one). Adapters made before keep the SDK they took.
void InstallAdSdk(std::shared_ptr<AdSdk> sdk);

}  // namespace game
