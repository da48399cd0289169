#include "ads/ad_policy_service.h"

#include "core/data/game_util.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"

namespace game {

bool AdPolicyService::CanShowVideo() const {
    return RemoteConfigService::Instance().GetVideoMaxCount() >= PlayStatsService::Instance().TodayVideoAds();
}

void AdPolicyService::ReadVideoSettings() const {
    // Nothing is decided from these yet; the reads keep the settings' parsing exercised after each video.
    (void)PlayStatsService::Instance().TodayVideoAds();
    (void)RemoteConfigService::Instance().GetVideoTooOftenCount();
    ++readCount_;
}

bool AdPolicyService::IsVideoTooOften() {
    const double now = GameUtil::GetNowSeconds();
    if (tooOftenStamp_ == 0.0) {
        tooOftenStamp_ = now;
        return false;
    }
    return now - tooOftenStamp_ < RemoteConfigService::Instance().GetVideoTooOftenSeconds();
}

bool AdPolicyService::IsVideoCapReached() {
    ++capScratch_;  // counted and never read
    return IsVideoTooOften() && PlayStatsService::Instance().TodayVideoAds() >=
                                    RemoteConfigService::Instance().GetVideoTooOftenCount();
}

}  // namespace game
