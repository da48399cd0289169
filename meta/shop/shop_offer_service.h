// meta/shop/shop_offer_service.h: when the no-ads offer and the weapon offer are due after a battle. Nothing
// is stored: both times start at 0 in every run, and the weapon offer is due at most once per run.
#pragma once

#include <functional>

#include "core/framework/singleton.h"

namespace game {

class ShopOfferService : public Singleton<ShopOfferService> {
public:
    static constexpr double kNoAdsGapSeconds = 300.0;
    static constexpr double kWeaponGapSeconds = 200.0;
    static constexpr int kNoAdsOfferId = 5;
    static constexpr int kWeaponOfferId = 6;
    static constexpr int kOfferGunId = 7;

    // Level >= 8, 300 s since the last due check and more than 4 interstitials ever shown.
    bool ShouldShowNoAdsOffer();
    // Level >= 11, 200 s since the last due check, gun 7 still locked, not yet due in this run.
    bool ShouldShowWeaponOffer();
    // Whether gun 7 is unlocked, through the weapon shop the composition root installs (locked without one).
    [[nodiscard]] bool IsOfferWeaponUnlocked() const {
        return gunUnlocked_ ? gunUnlocked_(kOfferGunId) : false;
    }
    void SetGunUnlockedSource(std::function<bool(int gunId)> source) { gunUnlocked_ = std::move(source); }
    [[nodiscard]] int GetNoAdsOfferId() const { return noAdsOfferId_; }
    [[nodiscard]] int GetShopOfferId() const { return weaponOfferId_; }

private:
    friend class Singleton<ShopOfferService>;
    ShopOfferService() = default;

    double lastWeaponTime_ = 0.0;
    double lastNoAdsTime_ = 0.0;
    int weaponOfferId_ = 0;
    int noAdsOfferId_ = 0;
    std::function<bool(int)> gunUnlocked_;
};

}  // namespace game
