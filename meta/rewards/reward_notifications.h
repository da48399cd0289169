// meta/rewards/reward_notifications.h: the notifications the reward services send, and the source texts of
// their currency flights.
#pragma once

#include <string_view>

namespace game::RewardNotification {

// Sender and listener meet by this text, so both should use the constant and not a copy of its
// spelling.
inline constexpr std::string_view MainMenuOnlineState = "MAIN_VI_Kestrune_EW_ONLINE";  // bool: pool full
// Sent after each added round; the open pool panel redraws its amounts on it.
inline constexpr std::string_view OnlineGoldPoolRefresh = "ONLINE_VIEW_Kestrune_REFRASH";
inline constexpr std::string_view MainMenuAirDrop = "MAIN_VI_Kestrune_EW_AIR";
// Sent once AddBox has really held a kept offer.
inline constexpr std::string_view MainMenuBoxTimer = "MAIN_VI_Kestrune_EW_BOXTIME";
// Sent when a held box is opened, just before the claim panel is shown.
inline constexpr std::string_view MainMenuBoxClosed = "MAIN_VIEW_Kestrune__BOXSHOWCLOSE";

// Third entry of the gold flight's body when the pool is claimed outside its panel.
inline constexpr std::string_view kGoldPoolMenuSource = "gold_Form_goldpool";
inline constexpr std::string_view kGoldPoolPanelSource = "gold_Form_goldpoolView";
inline constexpr std::string_view kAirDropSource = "gold_Form_airdrop";
inline constexpr std::string_view kAirDropVideoSource = "gold_Form_airdropads";
inline constexpr std::string_view kBoxGoldSource = "gold_Form_onlinebox";
inline constexpr std::string_view kBoxStaminaSource = "strengh_Form_onlinebox";
inline constexpr std::string_view kFreeDiamondSource = "Diamond_Form_VedioGain";
inline constexpr std::string_view kPiggySource = "Diamond_Form_BuyDiamond";

}  // namespace game::RewardNotification
