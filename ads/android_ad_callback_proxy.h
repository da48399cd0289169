// ads/android_ad_callback_proxy.h: implements the SDK's callback interface "com.brisolan.ads.Quendrix". It
// fires the hooks of the reported kind with that kind's first placement id, on the SDK's thread (the
// listeners post their work on); everything else it does with game state or the screen (the init-complete
// step, the reloads after a close, the banner backdrop) it posts to the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_event_hooks.h"
#include "ads/sim/ad_sdk.h"

namespace engine {
class Dispatcher;
}

namespace game {

class AndroidAdCallbackProxy final : public Quendrix {
public:
    static constexpr std::string_view kBannerKind = "Abbb";
    static constexpr std::string_view kInterstitialKind = "BIII";
    static constexpr std::string_view kVideoKind = "CVVV";
    static constexpr std::string_view kNativeKind = "";

    // Main thread: keeps that thread's dispatcher.
    AndroidAdCallbackProxy();

    // Set on the main thread before the proxy is handed to the SDK; read-only afterwards.
    void SetSetup(AdSetupData setup) { setup_ = std::make_shared<const AdSetupData>(std::move(setup)); }
    void SetInitCompleteAction(std::function<void()> action) { initComplete_ = std::move(action); }
    void SetDebug(bool flag) { debug_ = flag; }
    // Shows (true) or hides (false) the banner backdrop panel; runs on the main thread.
    void SetBackdropAction(std::function<void(bool show)> action) { backdrop_ = std::move(action); }

    [[nodiscard]] bool IsBannerShown() const { return bannerShown_.load(std::memory_order_acquire); }
    [[nodiscard]] const std::function<void(bool)>& BackdropAction() const { return backdrop_; }

    // Quendrix, from any thread.
    void OnQRBInitvornCompete() override;
    void OnQRBLoadvornCompetle(std::optional<std::string_view> kind) override;
    void OnDisplay(std::optional<std::string_view> kind) override;
    void OnClick(std::optional<std::string_view> kind) override;
    void OnQRBvornHidden(std::optional<std::string_view> kind, bool rewarded) override;
    void OnQRBvornThrow(std::optional<std::string_view> kind, std::string_view message) override;

private:
    enum class Kind { Banner, Interstitial, Video, Native };
    struct Target {
        Kind kind;
        const AdEventHooks* hooks;
        std::string firstId;  // "" when the kind has no ids
        bool hasId;
    };
    // The kind's hooks and first id; nullopt for an absent or unknown code, or before the set-up.
    [[nodiscard]] std::optional<Target> Resolve(std::optional<std::string_view> kind) const;
    void PostBackdrop(bool show);

    engine::Dispatcher& mainThread_;
    std::shared_ptr<const AdSetupData> setup_;
    std::function<void()> initComplete_;
    std::function<void(bool)> backdrop_;
    bool debug_ = false;
    std::atomic<bool> bannerShown_{false};
};

}  // namespace game
