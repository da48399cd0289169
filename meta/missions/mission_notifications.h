// meta/missions/mission_notifications.h: the notifications of the daily-mission panel, as stored.
#pragma once

#include <string_view>

namespace game::MissionNotification {

// Rows refresh from the records. No body.
inline constexpr std::string_view DailyMissionRefresh = "DAILYMISSION_VIEW_Kestrune_REFRASH";
// The claim pop-up opens. Body {amount (int), is gold (bool), icon sprite name, mission id (int)}.
inline constexpr std::string_view DailyMissionRewardPopup = "DAILYMISSION_VIEW_Kestrune_SECOND";

// The source tags of the currency animation.
inline constexpr std::string_view kGoldSource = "gold_Form_dailymission";
inline constexpr std::string_view kDiamondSource = "dim_Form_dailymission";

}  // namespace game::MissionNotification
