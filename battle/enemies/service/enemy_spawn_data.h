// battle/enemies/service/enemy_spawn_data.h: the settings the enemy service shares with its units.
#pragma once

#include <string>
#include <vector>

namespace game {

struct EnemySpawnData {
    std::vector<std::string> TemplateNames;  // model names the current battle loads
    float OpenRunAwayRate = 30.0f;           // percent, at an open cover point
    float LowCoverRunAwayRate = 40.0f;
    float HighCoverRunAwayRate = 40.0f;
    float ExposedRunAwayRate = 40.0f;
    bool CanThrowBomb = true;  // no thrown bomb is in the air

    void Reset() { CanThrowBomb = true; }
};

}  // namespace game
