// battle/enemies/enemy_notifications.h: notifications the enemies send to the battle HUD, as stored.
#pragma once

#include <string_view>

namespace game::EnemyNotification {

// No body: a head-shot kill.
inline constexpr std::string_view BattleHudHeadshot = "BATTLE_VIEW_Kestrune__HEADKILL";
// Boxed float: the boss's current HP over its maximum, after every counted hit.
inline constexpr std::string_view BattleHudBossHp = "BATTLE_VIEW_Kestrune__BOSSHPVALUE";

}  // namespace game::EnemyNotification
