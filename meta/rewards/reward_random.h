// meta/rewards/reward_random.h: the seeded random source of the menu rewards (boxes, air drop, piggy bank).
// Seeded from the run's seed at install; tests may queue the next integer draws to pin a roll.
#pragma once

#include <cstdint>
#include <deque>

#include "core/framework/singleton.h"
#include "engine/time/random.h"

namespace game {

class RewardRandom : public Singleton<RewardRandom> {
public:
    void Seed(std::uint64_t seed) { random_.Seed(seed); }
    // Uniform integer in [min, max); min when max <= min (Range(a, a) == a, no draw taken). A queued draw
    // is used first, clamped into the range.
    [[nodiscard]] int Range(int min, int max) {
        if (max <= min) return min;
        if (!queued_.empty()) {
            const int v = queued_.front();
            queued_.pop_front();
            return v < min ? min : (v >= max ? max - 1 : v);
        }
        return random_.Range(min, max);
    }
    // Tests: the next integer draws, in order.
    void QueueDrawsForTests(std::deque<int> draws) { queued_ = std::move(draws); }

private:
    friend class Singleton<RewardRandom>;
    RewardRandom() = default;
    engine::Random random_;
    std::deque<int> queued_;
};

}  // namespace game
