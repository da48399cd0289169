// battle/scene/effects/effect_ids.h: the ids under which battle effect actions are registered.
#pragma once

#include <cstdint>

namespace game::EffectIds {

inline constexpr std::uint32_t BossHitSpark = 1;
inline constexpr std::uint32_t BossDeath = 2;
inline constexpr std::uint32_t BossPartDeath = 3;
inline constexpr std::uint32_t BossCoverHit = 4;
inline constexpr std::uint32_t ObstacleCrush1 = 5;  // "vfx_lubiao_crush_effect"
inline constexpr std::uint32_t ObstacleCrush2 = 6;  // "vfx_xiangzi_crush_effect"
inline constexpr std::uint32_t ObstacleCrush3 = 7;  // "vfx_zhulan_crush_effect"
inline constexpr std::uint32_t MarkerHit = 8;       // no action is registered under it
inline constexpr std::uint32_t SceneHit = 9;        // no action is registered under it

}  // namespace game::EffectIds
