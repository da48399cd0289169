// battle/flow/hud/battle_hud_notifications.h: the battle HUD's notifications that no sender's header defines
// yet. The others live beside their senders: the player's data and states (player_notifications.h), the
// battle camera (camera_notifications.h), the battle skills (battle_skill_notifications.h), the currency
// animation (currency_anim_command.h) and the panel table (ui_notifications.h).
#pragma once

#include <string_view>

namespace game::BattleHudNotification {

// Body array [enemies left (int), total (int)]: the kills caption and bar.
inline constexpr std::string_view BattleHudEnemyCount = "BATTLE_VIEW_Kestrune__ENEMYCOUNT";
// No body: the headshot banner.
inline constexpr std::string_view BattleHudHeadshot = "BATTLE_VIEW_Kestrune__HEADKILL";
// Seconds (float): the invincibility bar after a revive.
inline constexpr std::string_view BattleHudInvincible = "BATTLE_VIEW_Kestrune__INVICIBLE";
// No body: the cracked-screen picture.
inline constexpr std::string_view BattleHudCrackedScreen = "BATTLE_VIEW_Kestrune__BROKENSCREEN";
// Body array [side (int; 1 is right), ignore the cooldown (bool)]: a cover-move tip.
inline constexpr std::string_view BattleHudCoverHint = "BATTLE_VIEW_Kestrune__CHANGEHIDETIP";
// Body array [combo (int), window seconds (float)]: the combo banner.
inline constexpr std::string_view BattleHudCombo = "BATTLE_VIEW_Kestrune__COMBO";
// Bool: the boss warning picture.
inline constexpr std::string_view BattleHudBossWarning = "BATTLE_VIEW_Kestrune__BOSSWARNING";
// No body: the boss bar comes in; the boss is hurtable once it is full.
inline constexpr std::string_view BattleHudBossShowHp = "BATTLE_VIEW_Kestrune__BOSSSHOWHP";
// Fill 0..1 (float): the boss bar.
inline constexpr std::string_view BattleHudBossHp = "BATTLE_VIEW_Kestrune__BOSSHPVALUE";
// No body: the tutorial unlocks the second-weapon button.
inline constexpr std::string_view BattleHudUnlockSecondWeapon = "BATTLE_VIEW_Kestrune__GUIDANCEUNLOCK";

}  // namespace game::BattleHudNotification
