// ads/analytics_event_names.h: the ad scene keys the game's screens pass to the ad facade.
#pragma once

namespace game::AnalyticsEventNames {

// Scene keys, grouped by their prefixes: "reward_" for rewarded placements, "interstitial_" for
// interstitial ones and "result_" for the two result multipliers. They are plain character
// pointers with no logic, so two keys have to be compared by their text and not by pointer.
inline constexpr const char* GoldPoolVideo = "reward_vorn_vorn_goldpool";
inline constexpr const char* Revive = "reward_vorn_revive";
inline constexpr const char* AirDrop = "reward_vorn_airdrop";
inline constexpr const char* FreeDiamonds = "reward_vorn_adddiamond";
inline constexpr const char* WeaponTrial = "reward_vorn_tryweapon";
inline constexpr const char* DailyMission = "reward_vorn_mission";
inline constexpr const char* ResultDiamonds = "reward_vorn_resultdiamond";
inline constexpr const char* InvincibleSkill = "reward_vorn_invincible";
inline constexpr const char* UnlimitedAmmoSkill = "reward_vorn_umlitskill";
inline constexpr const char* SignIn = "reward_vorn_signin";
inline constexpr const char* Stamina = "reward_vorn_energy";
inline constexpr const char* ShopDiamond = "reward_vorn_buydiamondonshop";
inline constexpr const char* OnlineBox = "reward_vorn_onlinebox";
inline constexpr const char* NoAdsOffer = "reward_vorn_buynoadsshop";
inline constexpr const char* WeaponOffer = "reward_vorn_buygunshop";
// This text begins with the whole Stamina key, "reward_vorn_energy", so code that tells scenes
// apart must compare complete keys; a prefix test for Stamina would match this one too.
inline constexpr const char* StaminaExchange = "reward_vorn_energy_convert";
inline constexpr const char* TalentUpgrade = "reward_vorn_upattribute";
inline constexpr const char* BattleInterstitial = "interstitial_vorn_battle";
inline constexpr const char* AirDropInterstitial = "interstitial_vorn_airdrop";
inline constexpr const char* InvincibleInterstitial = "interstitial_vorn_invincible";
inline constexpr const char* UnlimitedAmmoInterstitial = "interstitial_vorn_umlitskill";
inline constexpr const char* WeaponTrialInterstitial = "interstitial_vorn_tryweapon";
// Differs from ShopDiamond only by "new" before "shop"; the two are separate scenes and cannot
// stand in for each other.
inline constexpr const char* DiamondShopSlot = "reward_vorn_buydiamondonnewshop";
// The result keys carry neither the "reward_" nor the "interstitial_" prefix, so sorting scenes by
// those prefixes leaves them out.
inline constexpr const char* ResultTimes3 = "result_vorn_3";
inline constexpr const char* ResultTimes6 = "result_vorn_6";

}  // namespace game::AnalyticsEventNames
