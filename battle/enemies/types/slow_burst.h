// battle/enemies/types/slow_burst.h: the three-shot burst of the shield carrier and the practice enemy:
// shots 0.3 s apart, each with its own gunshot sound and muzzle flash; only the third bullet of a hitting
// burst hurts the player. The pending shots die with the unit.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/time/timer_queue.h"

namespace game {

class EnemyUnit;

class SlowBurst {
public:
    static constexpr const char* kShotSound = "enemy_sound_Rp_shootgun";
    static constexpr float kShotStep = 0.3f;

    void Fire(EnemyUnit& unit, const glm::vec3& coverPointPosition, const glm::vec3& target);
    void Cancel();
    [[nodiscard]] int Pending() const;

private:
    std::array<engine::Timer, 3> shots_;
};

}  // namespace game
