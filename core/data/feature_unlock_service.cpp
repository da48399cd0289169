#include "core/data/feature_unlock_service.h"

#include "core/data/level_progress_service.h"
#include "core/data/remote_config_service.h"

namespace game {

namespace {
constexpr int kWeaponShopLevel = 2;
constexpr int kWeaponTrialLevel = 2;
constexpr int kMissionLevel = 4;
constexpr int kOnlineBoxLevel = 5;
constexpr int kAirDropLevel = 5;
constexpr int kPiggyBankLevel = 5;
constexpr int kBattleSkillLevel = 5;
constexpr int kNoAdsLevel = 8;
constexpr int kDoubleUpLevel = 10;
constexpr int kShopLevel = 11;
constexpr int kFirstRatingLevel = 6;
}  // namespace

bool FeatureUnlockService::Reached(int level) {
    return LevelProgressService::Instance().GetLevel() >= level;
}

bool FeatureUnlockService::IsWeaponShopOpen() const {
    return Reached(kWeaponShopLevel);
}
bool FeatureUnlockService::IsWeaponTrialOpen() const {
    return Reached(kWeaponTrialLevel);
}
bool FeatureUnlockService::IsMissionOpen() const {
    return Reached(kMissionLevel);
}
bool FeatureUnlockService::IsOnlineBoxOpen() const {
    return Reached(kOnlineBoxLevel);
}
bool FeatureUnlockService::IsAirDropOpen() const {
    return Reached(kAirDropLevel);
}
bool FeatureUnlockService::IsPiggyBankOpen() const {
    return Reached(kPiggyBankLevel);
}
bool FeatureUnlockService::IsBattleSkillOpen() const {
    return Reached(kBattleSkillLevel);
}
bool FeatureUnlockService::IsNoAdsOpen() const {
    return Reached(kNoAdsLevel);
}
bool FeatureUnlockService::IsDoubleUpOpen() const {
    return Reached(kDoubleUpLevel);
}
bool FeatureUnlockService::IsShopOpen() const {
    return Reached(kShopLevel);
}
bool FeatureUnlockService::IsInterstitialOpen() const {
    return Reached(RemoteConfigService::Instance().GetInterstitialMinLevel());
}
bool FeatureUnlockService::IsBannerOpen() const {
    return Reached(RemoteConfigService::Instance().GetBannerMinLevel());
}

bool FeatureUnlockService::IsRatingDue() const {
    const int level = LevelProgressService::Instance().GetLevel();
    return level == kFirstRatingLevel || level == kFirstRatingLevel + 10 || level == kFirstRatingLevel + 30;
}

}  // namespace game
