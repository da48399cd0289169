// battle/enemies/unit/enemy_state_kind.h: the value of an enemy's state, mirrored into the animator int
// "FoeAnimState". Each unit type maps every value to a state class of its own (EnemyUnit::ChangeState).
#pragma once

#include <cstdint>

namespace game {

enum class EnemyStateKind : std::int32_t {
    Idle = -1,          // nothing happens; start and after-death state
    MoveToCover = 0,    // run to the next cover point
    CrouchEnter = 1,    // 0.2 s crouch transition
    CrouchInCover = 2,  // crouched at cover 3.5-6.5 s
    Attack = 3,         // the type's attack
    StandInCover = 4,   // standing at cover 4.39-7.39 s
    Death = 5,          // dying
    PatrolWalk = 6,     // pre-alert patrol walk
    PatrolPause = 7,    // pre-alert patrol pause
    Entrance = 8,       // the boss's entrance flight
};

}  // namespace game
