// battle/player/camera/rig_state.h: what the battle camera rig is doing.
#pragma once

namespace game {

enum class RigState {
    Idle = 0,    // behind cover
    Aim = 1,     // standing up to shoot
    Moving = 2,  // running to another cover point
};

}  // namespace game
