// battle/player/data/player_notifications.h: notifications the player's data sends to the battle HUD.
#pragma once

#include <string_view>

namespace game::PlayerNotification {

// Body array [current health (int), maximum health (int), none]: the health caption and bar.
inline constexpr std::string_view BattleHudPlayerHp = "BATTLE_VIEW_Kestrune__PLAYERHP";
// Body array [ammo (int), true, reload seconds (float), other gun's ammo (int), reload starts (bool)].
inline constexpr std::string_view BattleHudAmmo = "BATTLE_VIEW_Kestrune__BULLETCOUNT";

}  // namespace game::PlayerNotification
