// core/notifications/ui_notifications.h: the notifications that open the game's panels, as stored. Each
// panel's row in core/ui/panel_registry.cpp names the one its mediator hears.
#pragma once

#include <string_view>

namespace game::UiNotification {

// Toasts. Body: the text, or an array {text, seconds as a float}; without seconds a toast lasts 2 s.
inline constexpr std::string_view ToastShow = "TIP_VIEW_Kestrune__SHOW";
inline constexpr std::string_view ToastClear = "TIP_VIEW_Kestrune__CLEAR";
// The ad-loading overlay: spins its symbol for 3 s, then closes. No body.
inline constexpr std::string_view AdLoadingShow = "LOADAD_VIEW_Kestrune_SHOW";

// Menus.
inline constexpr std::string_view MainMenuRefresh = "MAIN_VI_Kestrune_EW_REFRESH";
inline constexpr std::string_view SettingsInit = "SETTING_VI_Kestrune_EW_INIT";
inline constexpr std::string_view DailyMissionInit = "DAILYMISSION_VIEW_Kestrune_INIT";
inline constexpr std::string_view RateAppInit = "GRADE_VIEW_Kestrune_INIT";
inline constexpr std::string_view SignInInit = "SIGN_IN_VIEW_Kestrune_INIT";
inline constexpr std::string_view LevelMapInit = "LEVEL_VI_Kestrune_EW_INIT";

// Battle.
inline constexpr std::string_view BattleHudInit = "BATTLE_VIEW_Kestrune__INIT";
inline constexpr std::string_view ReviveInit = "CONTINUE_VIEW_Kestrune_INIT";
inline constexpr std::string_view ResultInit = "RESULT_VIEW_Kestrune_INIT";
inline constexpr std::string_view PauseInit = "PAUSE_VIEW_Kestrune_INIT";
inline constexpr std::string_view TutorialInit = "GUIDANCE_VIEW_Kestrune_INIT";
inline constexpr std::string_view BattleSkillShow = "SKILL_VIEW_Kestrune_SHOW";

// Rewards.
inline constexpr std::string_view AirDropInit = "AIRDROP_VIEW_Kestrune_INIT";
inline constexpr std::string_view OnlineGoldPoolInit = "ONLINE_VIEW_Kestrune_INIT";
inline constexpr std::string_view GoldExchangeInit = "CONVERTCOIN_VIEW_Kestrune_INIT";
inline constexpr std::string_view StaminaExchangeInit = "CONVERTSTRENGTH_VIEW_Kestrune_INIT";
inline constexpr std::string_view FreeDiamondInit = "GETDIAMONDS_VIEW_Kestrune_INIT";
inline constexpr std::string_view PiggyBankInit = "PIGGYBANK_VIEW_Kestrune_INIT";
inline constexpr std::string_view OnlineBoxInit = "BOXREWAED_VIEW_Kestrune_INIT";
inline constexpr std::string_view BoxRewardClaimInit = "BOXREWARDTYPE_VIEW_Kestrune_INIT";

// Shops.
inline constexpr std::string_view TryWeaponInit = "TRYUSW_VIEW_Kestrune_INIT";
inline constexpr std::string_view WeaponShopInit = "WEAPONSHOP_VIEW_Kestrune_INIT";
inline constexpr std::string_view WeaponUnlockInit = "WEAPONUNLOCK_VIEW_Kestrune_INIT";
inline constexpr std::string_view DiamondShopInit = "NEWSHOP_VIEW_Kestrune_INIT";
inline constexpr std::string_view AttributeUpgradeInit = "ATTRIBUTE_VIEW_Kestrune_INIT";
inline constexpr std::string_view SkinShopInit = "SKINSHOP_VIEW_Kestrune_INT";

// Both promotion panels (an app, a web game) open on the same name.
inline constexpr std::string_view PromoteInit = "PROMOTE_H5_VIEW_Kestrune_INIT";

}  // namespace game::UiNotification
