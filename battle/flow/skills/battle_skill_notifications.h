// battle/flow/skills/battle_skill_notifications.h: what the battle-start skills send to the battle HUD.
#pragma once

#include <string_view>

namespace game::BattleSkillNotification {

// Body bool: unlimited ammunition switched on or off.
inline constexpr std::string_view BattleHudUnlimitedAmmo = "BATTLE_VIEW_Kestrune__UNLIMITEDBULLET";
// Body bool: the skill's invincibility switched on or off.
inline constexpr std::string_view BattleHudInvincibleSkill = "BATTLE_VIEW_Kestrune__INVICIABLESKILL";

}  // namespace game::BattleSkillNotification
