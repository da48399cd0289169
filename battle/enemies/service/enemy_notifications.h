// battle/enemies/service/enemy_notifications.h: the notifications the enemy service sends to the battle HUD.
#pragma once

#include <string_view>

namespace game::EnemyNotification {

// [0] int enemies left, [1] int wave count, [2] empty.
inline constexpr std::string_view BattleHudEnemyCount = "BATTLE_VIEW_Kestrune__ENEMYCOUNT";
// [0] int combo, [1] float combo window in seconds.
inline constexpr std::string_view BattleHudCombo = "BATTLE_VIEW_Kestrune__COMBO";
// bool: the boss warning on or off.
inline constexpr std::string_view BattleHudBossWarning = "BATTLE_VIEW_Kestrune__BOSSWARNING";
inline constexpr std::string_view BattleHudBossShowHp = "BATTLE_VIEW_Kestrune__BOSSSHOWHP";

}  // namespace game::EnemyNotification
