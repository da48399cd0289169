/*
 * Receives the SDK's ad events and routes them by kind code to the hooks of the stored set-up.
 * Resolve turns the code into hooks plus the first placement id, and an event with an unknown code
 * is dropped. Hooks run directly on the calling thread, while reloads, the init step and the
 * backdrop go through the main thread's dispatcher.
 */
#include "ads/android_ad_callback_proxy.h"

#include "ads/ad_service.h"
#include "engine/time/time.h"

namespace game {

namespace {

// The numbers follow the order of the proxy's Kind enum: Banner 0, Interstitial 1, Video 2, with
// Native as the default. Reordering the enum without this switch would pair one kind's hooks with
// another kind's ids.
const std::optional<std::vector<std::string>>& IdsOf(const AdSetupData& s, int kind) {
    switch (kind) {
        case 0:
            return s.bannerIds;
        case 1:
            return s.interstitialIds;
        case 2:
            return s.videoIds;
        default:
            return s.nativeIds;
    }
}

}  // namespace

AndroidAdCallbackProxy::AndroidAdCallbackProxy() : mainThread_(engine::MainThread()) {}

std::optional<AndroidAdCallbackProxy::Target> AndroidAdCallbackProxy::Resolve(
    std::optional<std::string_view> kind) const {
    if (!kind || !setup_) return std::nullopt;
    Kind k;
    const AdEventHooks* hooks = nullptr;
    if (*kind == kBannerKind) {
        k = Kind::Banner;
        hooks = &setup_->bannerHooks;
    } else if (*kind == kInterstitialKind) {
        k = Kind::Interstitial;
        hooks = &setup_->interstitialHooks;
    } else if (*kind == kVideoKind) {
        k = Kind::Video;
        hooks = &setup_->videoHooks;
    } else if (*kind == kNativeKind) {
        k = Kind::Native;
        hooks = &setup_->nativeHooks;
    } else {
        return std::nullopt;  // codes are case-sensitive: "cvvv" is no kind
    }
    const auto& ids = IdsOf(*setup_, static_cast<int>(k));
    const bool hasId = ids.has_value() && !ids->empty();
    // The hooks pointer refers into setup_, so a Target must not outlive that set-up. The id is
    // copied, and front() is read only when the list has an entry.
    return Target{k, hooks, hasId ? ids->front() : std::string(), hasId};
}

void AndroidAdCallbackProxy::PostBackdrop(bool show) {
    if (!backdrop_) return;
    // The task carries its own copy of the action, so it needs nothing from the proxy when it
    // runs.
    mainThread_.Post([action = backdrop_, show] { action(show); });
}

void AndroidAdCallbackProxy::OnQRBInitvornCompete() {
    if (initComplete_) mainThread_.Post(initComplete_);
}

void AndroidAdCallbackProxy::OnQRBLoadvornCompetle(std::optional<std::string_view> kind) {
    const auto t = Resolve(kind);
    if (t && t->hasId && t->hooks->load) t->hooks->load(t->firstId);
}

void AndroidAdCallbackProxy::OnDisplay(std::optional<std::string_view> kind) {
    const auto t = Resolve(kind);
    if (!t) return;
    if (t->hasId && t->hooks->show) t->hooks->show(t->firstId);
    // The backdrop follows the banner itself, so this runs even when the kind has no id and no
    // hook fired. The release store pairs with the acquire load in IsBannerShown, which may run on
    // another thread.
    if (t->kind == Kind::Banner) {
        bannerShown_.store(true, std::memory_order_release);
        PostBackdrop(true);
    }
}

void AndroidAdCallbackProxy::OnClick(std::optional<std::string_view> kind) {
    const auto t = Resolve(kind);
    if (t && t->hasId && t->hooks->click) t->hooks->click(t->firstId);
}

void AndroidAdCallbackProxy::OnQRBvornHidden(std::optional<std::string_view> kind, bool rewarded) {
    const auto t = Resolve(kind);
    if (!t) return;
    const AdEventHooks& h = *t->hooks;
    switch (t->kind) {
        case Kind::Video:
            if (!t->hasId) return;
            // The reward hook fires on every close; the rewarded flag travels with the video-close hook.
            if (h.reward) h.reward(t->firstId, "video", 0.0f);
            // Listeners see a fixed order for a video: reward, close, then videoClose.
            if (h.close) h.close(t->firstId);
            if (h.videoClose) h.videoClose(t->firstId, rewarded);
            // The next video is requested as soon as this one closes. The id is captured by value
            // because t is gone by the time the task runs.
            mainThread_.Post([id = t->firstId] { AdService::Instance().LoadVideo(id); });
            break;
        case Kind::Interstitial:
            if (!t->hasId) return;
            if (h.close) h.close(t->firstId);
            mainThread_.Post([id = t->firstId] { AdService::Instance().LoadInterstitial(id); });
            break;
        case Kind::Banner:
            // A missing id skips only the hook; the backdrop must still be hidden or it would stay
            // behind after the banner.
            if (t->hasId && h.close) h.close(t->firstId);
            PostBackdrop(false);
            break;
        case Kind::Native:
            if (t->hasId && h.close) h.close(t->firstId);
            break;
    }
}

void AndroidAdCallbackProxy::OnQRBvornThrow(std::optional<std::string_view> kind, std::string_view message) {
    const auto t = Resolve(kind);
    if (t && t->hasId && t->hooks->error) t->hooks->error(t->firstId, std::string(message));
}

}  // namespace game
