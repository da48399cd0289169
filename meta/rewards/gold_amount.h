// meta/rewards/gold_amount.h: gold amounts of the rewards as 64-bit integers that saturate instead of
// wrapping, so a late level's reward times a multiplier can never turn negative.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

using GoldAmount = std::int64_t;
inline constexpr GoldAmount kMaxGoldAmount = std::numeric_limits<GoldAmount>::max();

// Truncated toward zero and held inside the 64-bit range; not a number reads 0.
[[nodiscard]] inline GoldAmount GoldFromDouble(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63 as a double
    if (value >= kLimit) return kMaxGoldAmount;
    if (value <= -kLimit) return -kMaxGoldAmount;
    return static_cast<GoldAmount>(std::trunc(value));
}

[[nodiscard]] inline GoldAmount AddGoldSaturated(GoldAmount a, GoldAmount b) {
    GoldAmount out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kMaxGoldAmount : -kMaxGoldAmount;
    return out;
}

[[nodiscard]] inline GoldAmount MulGoldSaturated(GoldAmount a, GoldAmount b) {
    GoldAmount out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return ((a < 0) != (b < 0)) ? -kMaxGoldAmount : kMaxGoldAmount;
    return out;
}

}  // namespace game
