// engine/time/random.h: the game's one seeded random source. The same seed gives the same draws on every
// platform: the generator is mt19937_64 and every mapping to a range is written here, not left to the
// library.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include <glm/vec2.hpp>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 20240611u;

    explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

    // Restarts the sequence.
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform in [min, max); min when max <= min (so Range(a, a) == a).
    [[nodiscard]] int Range(int min, int max);
    // Uniform in [min, max); min when max <= min.
    [[nodiscard]] float Range(float min, float max);
    // Uniform over the closed interval [min, max]: min when max <= min (no draw is taken then). Mapping: the
    // top 24 bits k of one raw draw (0 ... 2^24 - 1); k = 2^24 - 1 gives max itself, any other k gives
    // min + (max - min) * (k / (2^24 - 1)) in single precision, kept at or below max.
    [[nodiscard]] float RangeInclusive(float min, float max);
    // Uniform in [0, 1).
    [[nodiscard]] float Value01();
    // Uniform inside the unit disc (length < 1).
    [[nodiscard]] glm::vec2 InsideUnitCircle();
    // An index with probability weight / total, weights <= 0 never picked; -1 when nothing can be picked.
    [[nodiscard]] int WeightedPick(std::span<const int> weights);
    // The raw 64-bit draw.
    [[nodiscard]] std::uint64_t Next() { return engine_(); }

private:
    std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound), bound > 0
    std::mt19937_64 engine_;
};

}  // namespace engine
