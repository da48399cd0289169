/*
 * Acts on the notification VideoAdListener sends at a close, and changes nothing unless the body's
 * second entry is a true bool.
 */
#include "ads/ad_video_command.h"

#include "ads/interstitial_pacing_service.h"
#include "core/data/play_stats_service.h"
#include "core/notifications/app_notifications.h"

namespace game {

void AdVideoCommand::Execute(INotification& notification) {
    if (notification.Name() != AppNotification::AdVideoClosed) return;
    // Index 1 is read below, so two entries are the minimum.
    if (!notification.HasBodys() || notification.Bodys().size() < 2) return;
    const bool* counted = notification.Bodys()[1].TryGet<bool>();
    if (counted == nullptr || !*counted) return;
    InterstitialPacingService::Instance().ResetTimestamp();
    PlayStatsService::Instance().AddVideoAd();
}

}  // namespace game
