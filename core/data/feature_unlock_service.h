// core/data/feature_unlock_service.h: the reached level from which each menu feature opens.
#pragma once

#include "core/framework/singleton.h"

namespace game {

class FeatureUnlockService : public Singleton<FeatureUnlockService> {
public:
    // The interstitial and banner levels when the remote configuration gives none.
    static constexpr int kDefaultInterstitialMinLevel = 2;
    static constexpr int kDefaultBannerMinLevel = 2;

    // Each is true once the reached level (LevelProgressService::GetLevel) is at its unlock level.
    [[nodiscard]] bool IsWeaponShopOpen() const;    // 2
    [[nodiscard]] bool IsWeaponTrialOpen() const;   // 2
    [[nodiscard]] bool IsMissionOpen() const;       // 4
    [[nodiscard]] bool IsOnlineBoxOpen() const;     // 5
    [[nodiscard]] bool IsAirDropOpen() const;       // 5
    [[nodiscard]] bool IsPiggyBankOpen() const;     // 5
    [[nodiscard]] bool IsBattleSkillOpen() const;   // 5
    [[nodiscard]] bool IsNoAdsOpen() const;         // 8
    [[nodiscard]] bool IsDoubleUpOpen() const;      // 10
    [[nodiscard]] bool IsShopOpen() const;          // 11
    [[nodiscard]] bool IsInterstitialOpen() const;  // the remote interstitial level (default 2)
    [[nodiscard]] bool IsBannerOpen() const;        // the remote banner level (default 2)
    // Exactly 6, 16 or 36.
    [[nodiscard]] bool IsRatingDue() const;

private:
    friend class Singleton<FeatureUnlockService>;
    FeatureUnlockService() = default;
    [[nodiscard]] static bool Reached(int level);
};

}  // namespace game
