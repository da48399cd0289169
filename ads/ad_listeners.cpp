/*
 * Reacts to ad events, already on the main thread, for the different ad kinds. An error plans a
 * reload of the same id, a load drops that plan, and the planned reload goes back through
 * AdService, so it meets the same test-mode and adapter checks as a first load. A close hands its
 * result to the completion that the show call stored on the listener.
 */
#include "ads/ad_listeners.h"

#include "ads/ad_service.h"
#include "ads/sdk_flags.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"

namespace game {

void BannerAdListener::OnLoad(const std::string& /*id*/) {
    CancelRetry();
}
void BannerAdListener::OnClick(const std::string& /*id*/) {
    SdkFlags::SetAdOnScreen(true);
}
// Errors at 0 s and 6 s leave one reload, at 16 s with the default delay of 10 s.
void BannerAdListener::OnError(const std::string& id, const std::string& /*message*/) {
    ScheduleReload(id);
}
void BannerAdListener::Reload(const std::string& id) {
    AdService::Instance().LoadBanner(id);
}

void InterstitialAdListener::OnLoad(const std::string& /*id*/) {
    CancelRetry();
}
void InterstitialAdListener::OnShow(const std::string& /*id*/) {
    SdkFlags::SetAdOnScreen(true);
}
void InterstitialAdListener::OnClose(const std::string& /*id*/) {
    // Taken before it runs, so a completion that shows another ad can store a new one without
    // losing it.
    if (Completion done = TakeCompletion()) done(true);
}
void InterstitialAdListener::OnError(const std::string& id, const std::string& /*message*/) {
    ScheduleReload(id);
}
void InterstitialAdListener::Reload(const std::string& id) {
    AdService::Instance().LoadInterstitial(id);
}

void VideoAdListener::OnLoad(const std::string& id) {
    Facade::Instance().SendNotification(AppNotification::AdVideoLoaded, BodyValue(id));
    CancelRetry();
}
void VideoAdListener::OnShow(const std::string& /*id*/) {
    SdkFlags::SetAdOnScreen(true);
}
void VideoAdListener::OnVideoClose(const std::string& id, bool rewarded) {
    Completion done = TakeCompletion();
    if (!done) return;
    // Counted first, so the video command has counted the video when the caller's completion runs.
    Facade::Instance().SendNotification(AppNotification::AdVideoClosed,
                                        BodyArray{BodyValue(id), BodyValue(true)});
    // An unrewarded close has sent true above and still counts; only the completion learns that
    // rewarded was false.
    done(rewarded);
}
void VideoAdListener::OnError(const std::string& id, const std::string& /*message*/) {
    ScheduleReload(id);
}
void VideoAdListener::Reload(const std::string& id) {
    AdService::Instance().LoadVideo(id);
}

void NativeAdListener::OnLoad(const std::string& /*id*/) {
    CancelRetry();
}
void NativeAdListener::OnError(const std::string& id, const std::string& /*message*/) {
    ScheduleReload(id);
}
void NativeAdListener::Reload(const std::string& id) {
    AdService::Instance().LoadNative(id);
}

}  // namespace game
