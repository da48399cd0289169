// battle/flow/hud/battle_hud_notifications.h: the battle HUD's notifications that no sender's header defines
// yet. The others live beside their senders: the player's data and states (player_notifications.h), the
// battle camera (camera_notifications.h), the enemies (enemy_notifications.h), the battle skills
// (battle_skill_notifications.h), the currency animation (currency_anim_command.h) and the panel table
// (ui_notifications.h).
#pragma once

#include <string_view>

namespace game::BattleHudNotification {

// Fill 0..1 (float): the boss bar.
inline constexpr std::string_view BattleHudBossHp = "BATTLE_VIEW_Kestrune__BOSSHPVALUE";
// No body: the tutorial unlocks the second-weapon button.
inline constexpr std::string_view BattleHudUnlockSecondWeapon = "BATTLE_VIEW_Kestrune__GUIDANCEUNLOCK";

}  // namespace game::BattleHudNotification
