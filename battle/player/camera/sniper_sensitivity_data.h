// battle/player/camera/sniper_sensitivity_data.h: one sniper gun's scope drag sensitivity.
#pragma once

namespace game {

struct SniperSensitivityData {
    float setting = 0.5f;       // the player's scope sensitivity for this gun, saved
    float configFactor = 1.0f;  // the gun row's ScopeSensitivity
};

}  // namespace game
