// core/data/feature_unlock_service.h: the reached level from which each menu feature opens.
#pragma once

#include "core/framework/singleton.h"

namespace game {

class FeatureUnlockService : public Singleton<FeatureUnlockService> {
public:
    // Defaults of the two remotely tuned levels; the remote configuration reads them from here.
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
    [[nodiscard]] bool IsInterstitialOpen() const;  // the remote interstitial level
    [[nodiscard]] bool IsBannerOpen() const;        // the remote banner level
    // Exactly 6, 16 or 36.
    [[nodiscard]] bool IsRatingDue() const;

    // Set by the remote configuration once its values are in.
    void SetInterstitialMinLevel(int level) { interstitialMinLevel_ = level; }
    void SetBannerMinLevel(int level) { bannerMinLevel_ = level; }

private:
    friend class Singleton<FeatureUnlockService>;
    FeatureUnlockService() = default;
    [[nodiscard]] static bool Reached(int level);

    int interstitialMinLevel_ = kDefaultInterstitialMinLevel;
    int bannerMinLevel_ = kDefaultBannerMinLevel;
};

}  // namespace game
