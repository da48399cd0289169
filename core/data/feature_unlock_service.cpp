/*
 * Answers whether the player's reached level opens a feature, asking the level and remote
 * configuration services on each call and keeping no state.
 */
#include "core/data/feature_unlock_service.h"

#include "core/data/level_progress_service.h"
#include "core/data/remote_config_service.h"

namespace game {

namespace {
constexpr int kFirstRatingLevel = 6;
}  // namespace

bool FeatureUnlockService::Reached(int level) {
    return LevelProgressService::Instance().GetLevel() >= level;
}

bool FeatureUnlockService::IsInterstitialOpen() const {
    return Reached(RemoteConfigService::Instance().GetInterstitialMinLevel());
}

bool FeatureUnlockService::IsBannerOpen() const {
    return Reached(RemoteConfigService::Instance().GetBannerMinLevel());
}

// Equality, not a threshold: level 7 is not due, and a level skipped over does not become due
// later.
bool FeatureUnlockService::IsRatingDue() const {
    const int level = LevelProgressService::Instance().GetLevel();
    return level == kFirstRatingLevel || level == kFirstRatingLevel + 10 || level == kFirstRatingLevel + 30;
}

}  // namespace game
