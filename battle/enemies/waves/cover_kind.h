// battle/enemies/waves/cover_kind.h: what a unit does on arriving at a cover point (the cover points' kind),
// also kept in its history for the adaptive difficulty. Stored as a 32-bit int; the values are fixed.
#pragma once

#include <cstdint>

namespace game {

enum class CoverKind : std::int32_t {
    Open = 0,             // attack at once
    ExposedShooting = 1,  // attack at once
    LowCover = 2,         // crouch first
    HighCover = 3,        // crouch first
};

}  // namespace game
