// ads/ad_listeners.h: the listeners of the four ad kinds. The facade registers BannerAdListener ("2"),
// InterstitialAdListener ("3") and VideoAdListener (the video id); the Simple* twins and the two native
// listeners exist for other set-ups and are never registered.
#pragma once

#include "ads/ad_listener.h"

namespace game {

class BannerAdListener : public AdListener {
public:
    void OnLoad(const std::string& id) override;
    void OnClick(const std::string& id) override;  // marks an ad on screen (the player left for the ad)
    void OnError(const std::string& id, const std::string& message) override;

protected:
    void Reload(const std::string& id) override;
};

class InterstitialAdListener : public AdListener {
public:
    void OnLoad(const std::string& id) override;
    void OnShow(const std::string& id) override;
    // Runs the stored completion with true, once.
    void OnClose(const std::string& id) override;
    void OnError(const std::string& id, const std::string& message) override;

protected:
    [[nodiscard]] const char* FullScreenKind() const override { return "interstitial"; }
    [[nodiscard]] bool BindsVideoHooks() const override { return false; }
    void Reload(const std::string& id) override;
};

class VideoAdListener : public AdListener {
public:
    // Sends AdVideoLoaded with the id, then cancels a pending retry.
    void OnLoad(const std::string& id) override;
    void OnShow(const std::string& id) override;
    // With a completion stored: takes it, sends AdVideoClosed {id, true}, then runs it with rewarded.
    // Without one (a duplicate or stray close) nothing happens: no reward and no count.
    void OnVideoClose(const std::string& id, bool rewarded) override;
    void OnError(const std::string& id, const std::string& message) override;

protected:
    [[nodiscard]] const char* FullScreenKind() const override { return "video"; }
    void Reload(const std::string& id) override;
};

// As their registered twins, except that nothing marks an ad on screen.
class SimpleBannerAdListener final : public BannerAdListener {
public:
    void OnClick(const std::string& /*id*/) override {}
};
class SimpleInterstitialAdListener final : public InterstitialAdListener {
public:
    void OnShow(const std::string& /*id*/) override {}
};
class SimpleVideoAdListener final : public VideoAdListener {
public:
    void OnShow(const std::string& /*id*/) override {}
};

// A load cancels the retry; an error reloads through AdService.LoadNative 10 s later; nothing else.
class NativeAdListener : public AdListener {
public:
    void OnLoad(const std::string& id) override;
    void OnError(const std::string& id, const std::string& message) override;

protected:
    void Reload(const std::string& id) override;
};
class SimpleNativeAdListener final : public NativeAdListener {};

}  // namespace game
