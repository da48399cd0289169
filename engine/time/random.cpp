#include "engine/time/random.h"

#include <limits>

namespace engine {

std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejection keeps every value equally likely; at most half the draws are rejected, usually none.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t r = engine_();
    while (r >= limit) r = engine_();
    return r % bound;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value01() {
    // The top 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    const float v = min + (max - min) * Value01();
    return v < max ? v : min;  // rounding of huge spans could touch max
}

float Random::RangeInclusive(float min, float max) {
    if (!(max > min)) return min;
    constexpr std::uint64_t kTop = (std::uint64_t{1} << 24) - 1;
    const std::uint64_t k = engine_() >> 40;
    if (k == kTop) return max;  // the product below could round just short of max
    const float t = static_cast<float>(k) / static_cast<float>(kTop);
    const float v = min + (max - min) * t;
    return v < max ? v : max;
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection from the square: no sin/cos, whose last bits differ between maths libraries.
    for (;;) {
        const glm::vec2 p(Value01() * 2.0f - 1.0f, Value01() * 2.0f - 1.0f);
        if (p.x * p.x + p.y * p.y < 1.0f) return p;
    }
}

int Random::WeightedPick(std::span<const int> weights) {
    std::int64_t total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return -1;
    auto r = static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(total)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;  // unreachable: r < total
}

}  // namespace engine
