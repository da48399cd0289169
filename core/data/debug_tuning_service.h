// core/data/debug_tuning_service.h: tuning overrides set from the developer panel. Every value starts at 0,
// which means "no override"; the battle code reads them (a positive vibration strength replaces the haptic
// pulse's, a positive gun interval the current weapon's fire interval, together with the speed).
#pragma once

#include "core/framework/singleton.h"

namespace game {

class DebugTuningService : public Singleton<DebugTuningService> {
public:
    int Focal = 0;  // kept for the panel; nothing reads it
    int VibrationStrength = 0;
    float GunInterval = 0.0f;
    int Speed = 0;

private:
    friend class Singleton<DebugTuningService>;
    DebugTuningService() = default;
};

}  // namespace game
