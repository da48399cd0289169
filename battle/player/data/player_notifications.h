// battle/player/data/player_notifications.h: notifications the player's data sends to the battle HUD.
#pragma once

#include <string_view>

namespace game::PlayerNotification {

// Body array [current health (int), maximum health (int), none]: the health caption and bar.
inline constexpr std::string_view BattleHudPlayerHp = "BATTLE_VIEW_Kestrune__PLAYERHP";
// Body array [ammo (int), true, reload seconds (float), other gun's ammo (int), reload starts (bool)].
inline constexpr std::string_view BattleHudAmmo = "BATTLE_VIEW_Kestrune__BULLETCOUNT";
// No body: the HUD stops its reload bar.
inline constexpr std::string_view BattleHudStopReload = "BATTLE_VIEW_Kestrune__STOP_RELOADBULLET";
// No body: the final-kill shot starts; the flying battle coins are cleared.
inline constexpr std::string_view BattleGoldClearAnim = "BATLLEGOLD_CLE_Kestrune_AR_ANIM";
// No body: the HUD's mask at the end of a run to cover.
inline constexpr std::string_view BattleHudMask = "BATTLE_VIEW_Kestrune__MASK";
// No body: opens the battle-skill panel after the first run to cover.
inline constexpr std::string_view BattleSkillShow = "SKILL_VIEW_Kestrune_SHOW";
// Text body: the level tip after the first run to cover.
inline constexpr std::string_view BattleHudTip = "BATTLE_VIEW_Kestrune__TIPS";
// Bool body, the new cover point's side is Left: the cover buttons after each run.
inline constexpr std::string_view BattleHudCoverButtons = "BATTLE_VIEW_Kestrune__GETPLAYERHIDE";

// No body: a landed hit that cracks the screen.
inline constexpr std::string_view BattleHudCrackedScreen = "BATTLE_VIEW_Kestrune__BROKENSCREEN";
// Float body, the seconds of invincibility: the revive's invincibility starts.
inline constexpr std::string_view BattleHudInvincible = "BATTLE_VIEW_Kestrune__INVICIBLE";
// Body array [side to move to (int), urgent (bool)]: the player should change cover.
inline constexpr std::string_view BattleHudCoverHint = "BATTLE_VIEW_Kestrune__CHANGEHIDETIP";

}  // namespace game::PlayerNotification
