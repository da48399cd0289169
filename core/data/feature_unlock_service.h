// core/data/feature_unlock_service.h: the reached level from which each menu feature opens.
#pragma once

#include "core/framework/singleton.h"

namespace game {

// The menu features that open at a fixed reached level.
enum class Feature {
    WeaponShop,
    WeaponTrial,
    Mission,
    OnlineBox,
    AirDrop,
    PiggyBank,
    BattleSkill,
    NoAds,
    DoubleUp,
    Shop,
};

// A feature and the reached level it opens at.
struct FeatureUnlock {
    Feature feature;
    int level;
};

// The one table of unlock levels.
inline constexpr FeatureUnlock kFeatureUnlocks[] = {
    {Feature::WeaponShop, 2}, {Feature::WeaponTrial, 2}, {Feature::Mission, 4},     {Feature::OnlineBox, 5},
    {Feature::AirDrop, 5},    {Feature::PiggyBank, 5},   {Feature::BattleSkill, 5}, {Feature::NoAds, 8},
    {Feature::DoubleUp, 10},  {Feature::Shop, 11},
};

class FeatureUnlockService : public Singleton<FeatureUnlockService> {
public:
    // The interstitial and banner levels when the remote configuration gives none.
    static constexpr int kDefaultInterstitialMinLevel = 2;
    static constexpr int kDefaultBannerMinLevel = 2;

    // The level a feature opens at (its row in kFeatureUnlocks).
    [[nodiscard]] static constexpr int UnlockLevel(Feature feature) {
        for (const FeatureUnlock& row : kFeatureUnlocks)
            if (row.feature == feature) return row.level;
        return 1;
    }
    // True once the reached level (LevelProgressService::GetLevel) is at the feature's unlock level.
    [[nodiscard]] bool IsOpen(Feature feature) const { return Reached(UnlockLevel(feature)); }

    [[nodiscard]] bool IsWeaponShopOpen() const { return IsOpen(Feature::WeaponShop); }
    [[nodiscard]] bool IsWeaponTrialOpen() const { return IsOpen(Feature::WeaponTrial); }
    [[nodiscard]] bool IsMissionOpen() const { return IsOpen(Feature::Mission); }
    [[nodiscard]] bool IsOnlineBoxOpen() const { return IsOpen(Feature::OnlineBox); }
    [[nodiscard]] bool IsAirDropOpen() const { return IsOpen(Feature::AirDrop); }
    [[nodiscard]] bool IsPiggyBankOpen() const { return IsOpen(Feature::PiggyBank); }
    [[nodiscard]] bool IsBattleSkillOpen() const { return IsOpen(Feature::BattleSkill); }
    [[nodiscard]] bool IsNoAdsOpen() const { return IsOpen(Feature::NoAds); }
    [[nodiscard]] bool IsDoubleUpOpen() const { return IsOpen(Feature::DoubleUp); }
    [[nodiscard]] bool IsShopOpen() const { return IsOpen(Feature::Shop); }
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
