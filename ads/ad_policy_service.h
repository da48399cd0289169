// ads/ad_policy_service.h: the daily limit of rewarded videos and the ad mode of the features that offer an
// ad. Main thread.
#pragma once

#include <string>

#include "core/framework/singleton.h"

namespace game {

enum class AdMode { None = 0, RewardedVideo = 1, Interstitial = 2 };

class AdPolicyService : public Singleton<AdPolicyService> {
public:
    static constexpr int kDefaultMaxVideosPerDay = 100;

    // True while the daily limit ("ads_game_config_video_count", 100) is at least today's video count: a
    // limit of 100 still allows a 101st video.
    [[nodiscard]] bool CanShowVideo() const;
    [[nodiscard]] AdMode GetBattleSkillAdMode() const { return AdMode::RewardedVideo; }
    [[nodiscard]] AdMode GetWeaponTrialAdMode() const { return AdMode::RewardedVideo; }
    [[nodiscard]] AdMode GetReviveAdMode() const { return AdMode::RewardedVideo; }
    void CountBattleSkillAd() { ++battleSkillAds_; }
    void CountWeaponTrialAd() { ++weaponTrialAds_; }
    // Run after each counted video: reads the statistics and the too-often count; changes nothing.
    void ReadVideoSettings() const;
    // Unused by the screens: the first call stamps the time; later calls answer whether fewer seconds than
    // "ads_show_game_config_video_too_often" (30) passed since.
    [[nodiscard]] bool IsVideoTooOften();
    // IsVideoTooOften and today's count at least "ads_show_game_config_video_too_often_count" (50).
    [[nodiscard]] bool IsVideoCapReached();

    [[nodiscard]] int BattleSkillAds() const { return battleSkillAds_; }
    [[nodiscard]] int WeaponTrialAds() const { return weaponTrialAds_; }
    [[nodiscard]] int ReadCount() const { return readCount_; }

private:
    friend class Singleton<AdPolicyService>;
    AdPolicyService() = default;

    std::string battleSkillTimes_ = "100000";
    std::string weaponUseTimes_ = "100000";
    int battleSkillAds_ = 0;
    int weaponTrialAds_ = 0;
    int capScratch_ = 0;
    double tooOftenStamp_ = 0.0;
    mutable int readCount_ = 0;
};

}  // namespace game
