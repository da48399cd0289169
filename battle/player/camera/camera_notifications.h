// battle/player/camera/camera_notifications.h: notifications the battle camera sends to the battle HUD.
#pragma once

#include <string_view>

namespace game::CameraNotification {

// Body: bool, the crosshair rests on an enemy.
inline constexpr std::string_view BattleHudAimColor = "BATTLE_VIEW_Kestrune__AIMCOLOR";
// Body: bool, the aiming view (scope state) starts or ends.
inline constexpr std::string_view BattleHudSniperShot = "BATTLE_VIEW_Kestrune__ISSBIPERSHOOT";
// No body: play the crosshair's shot animation.
inline constexpr std::string_view BattleHudShootAnim = "BATTLE_VIEW_Kestrune__SHOOTANIM";
// Body array [gun is a sniper (bool), shot interval (float), scope zoom (float)].
inline constexpr std::string_view BattleHudChangeWeapon = "BATTLE_VIEW_Kestrune__CHANGEGUN";

}  // namespace game::CameraNotification
