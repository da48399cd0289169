// battle/flow/tutorial/tutorial_notifications.h: what the tutorial sends to its overlay.
#pragma once

#include <string_view>

namespace game::TutorialNotification {

// A battle stage hint goes up. No body.
inline constexpr std::string_view TutorialStage = "GUIDANCE_VIEW_Kestrune_STAGE";
// The stage hint comes down (an enemy died or the player released the fire pad). No body.
inline constexpr std::string_view TutorialEnemyDeath = "GUIDANCE_VIEW_Kestrune_ENEMYDEATH";

}  // namespace game::TutorialNotification
