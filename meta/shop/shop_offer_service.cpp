/*
 * Answers whether an offer is due from a feature gate, the time since the last true answer and a
 * per-offer condition; only a true answer restarts the gap.
 */
#include "meta/shop/shop_offer_service.h"

#include "core/data/feature_unlock_service.h"
#include "core/data/game_util.h"
#include "core/data/play_stats_service.h"

namespace game {

bool ShopOfferService::ShouldShowNoAdsOffer() {
    // Cleared first, so a refusal does not leave an earlier offer's id in GetNoAdsOfferId.
    noAdsOfferId_ = 0;
    if (!FeatureUnlockService::Instance().IsNoAdsOpen()) return false;
    const double now = GameUtil::GetNowSeconds();
    if (now - lastNoAdsTime_ < kNoAdsGapSeconds || PlayStatsService::Instance().TotalInterstitials() <= 4)
        return false;
    noAdsOfferId_ = kNoAdsOfferId;
    lastNoAdsTime_ = now;
    return true;
}

bool ShopOfferService::ShouldShowWeaponOffer() {
    if (!FeatureUnlockService::Instance().IsShopOpen()) return false;
    const double now = GameUtil::GetNowSeconds();
    // The stored id doubles as the once-per-run latch.
    if (now - lastWeaponTime_ < kWeaponGapSeconds || IsOfferWeaponUnlocked() ||
        weaponOfferId_ == kWeaponOfferId)
        return false;
    weaponOfferId_ = kWeaponOfferId;
    lastWeaponTime_ = now;
    return true;
}

}  // namespace game
