// core/services/haptic_service.h: the game's one entry point for vibration: honours the vibration switch
// and lets at most one pulse per strength level through every 0.05 s of scaled game time.
#pragma once

#include <array>
#include <cstdint>

namespace game::HapticService {

inline constexpr double MinGap = 0.05;

// A light one-shot of the given milliseconds (every player shot).
void LightImpact(std::int64_t milliseconds);
// The 40 ms medium preset (flying coins and diamonds arriving).
void MediumImpact();
// A medium one-shot of the given milliseconds (hits taken, head-shot kills).
void MediumImpactFor(std::int64_t milliseconds);

// The rate limit: level 0 light, 1 medium. A dropped pulse does not move the level's time.
[[nodiscard]] bool CanPulse(int level);
// Tests: forget the last pulse times.
void ResetForTests();

}  // namespace game::HapticService
