// core/data/battle_timer_names.h: the names of the battle's named timers (NamedTimerService).
#pragma once

#include <string_view>

namespace game::BattleTimerNames {

inline constexpr std::string_view BossWarning1 = "boss_On_Battle_To_Warning1";
inline constexpr std::string_view BossWarning2 = "boss_On_Battle_To_Warning2";
// Prefixes: + the decimal index of the missile or shot within one volley.
inline constexpr std::string_view BossMissiles1 = "Battle_fly_Missile_OfBoss1";
inline constexpr std::string_view BossMissiles2 = "Battle_fly_Missile_OfBoss2";
inline constexpr std::string_view BossGunVolley2 = "Battle_fly_Shoot_OfBoss2";
inline constexpr std::string_view RocketShot1 = "Battle_Foe_Shoot_Rocket1";

}  // namespace game::BattleTimerNames
