/*
 * Turns large amounts into short display text. Format() scales the amount down in steps of 1000
 * while counting the zeros removed, Grouped() rounds and adds the commas, and SuffixFor() maps the
 * zero count to its letters.
 */
#include "core/data/big_number_format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace game::BigNumberFormat {

namespace {

// Order matters: the entry at index i stands for 3 * (i + 1) zeros, and case tells entries apart,
// as with "q" and "Q".
constexpr std::array<std::string_view, 22> kSuffixes{"K",  "M",  "B", "t", "q", "Q", "s",  "S",
                                                     "o",  "n",  "d", "U", "D", "T", "Qt", "Qd",
                                                     "Sd", "St", "O", "N", "v", "c"};

// Rounded half away from zero, grouped by thousands with ",".
std::string Grouped(double amount) {
    const double rounded = std::round(amount);
    // -0.4 rounds to -0.0, which is not below zero, so it prints "0" and not "-0".
    const bool negative = rounded < 0.0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -rounded : rounded);
    std::string digits = fmt::format("{}", magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in when the digits left are a multiple of three: "12345" has three left at
        // i = 2, giving "12,345".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string SuffixFor(int zeros) {
    // 66 zeros give index 21, the last entry; 69 would run past the table and yields "".
    if (zeros < 3 || zeros % 3 != 0 || zeros / 3 > static_cast<int>(kSuffixes.size())) return "";
    return std::string(kSuffixes[static_cast<std::size_t>(zeros / 3 - 1)]);
}

std::string Format(double amount) {
    if (!std::isfinite(amount)) return "0";  // an endless division would hang the menu
    if (amount <= 100000.0) return Grouped(amount);
    int zeros = 0;
    // 150,000,000 becomes 150,000, still above the limit, then 150 with zeros at 6, hence "150 M".
    while (amount > 100000.0) {
        amount /= 1000.0;
        zeros += 3;
    }
    return Grouped(amount) + " " + SuffixFor(zeros);
}

}  // namespace game::BigNumberFormat
