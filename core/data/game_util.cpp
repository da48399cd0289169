/*
 * Turns amounts and durations into short texts and converts wall-clock milliseconds into seconds
 * and dates. Amounts below ten million are cut with integer arithmetic, larger ones with doubles,
 * and both paths meet in WithSuffix. The clock readings share GetNowSecondsInt64, which rounds
 * down. Nothing here keeps state.
 */
#include "core/data/game_util.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "core/data/wall_clock.h"

namespace game::GameUtil {

namespace {

// Indexed by the power of a thousand: 0 is no suffix, 1 is "K", 2 is "M".
constexpr std::array<const char*, 10> kSuffixes{"", "K", "M", "B", "T", "P", "E", "Z", "Y", "S"};

std::int64_t Pow10(int e) {
    std::int64_t p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    return p;
}

// The exact decimal exponent: the digits of scientific notation without rounding, so 999,999,995,904 is
// 999.9B and never "0.9T".
int ScientificExponent(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t at = text.find('e');
    int exponent = 0;
    if (at != std::string_view::npos) {
        std::string_view digits = text.substr(at + 1);
        // from_chars rejects a leading plus sign, so "+11" would otherwise leave the exponent at
        // 0.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    }
    return exponent;
}

std::string WithSuffix(std::int64_t whole, int tenths, bool hasFraction, int group) {
    const char* suffix = kSuffixes[static_cast<std::size_t>(group)];
    if (!hasFraction) return fmt::format("{}{}", whole, suffix);
    return fmt::format("{}.{}{}", whole, tenths, suffix);
}

}  // namespace

std::string FormatShortNumber(float valueIn) {
    const double value = valueIn;
    // Must come first: NaN fails each comparison below and would reach the cast to an integer,
    // which is undefined for it.
    if (std::isnan(value)) return "0";
    if (value < 0.0) return "-" + FormatShortNumber(-valueIn);
    if (value < 1e7) {
        // Below ten million the text is built from the floored amount in integers, so no binary fraction
        // can turn 1.9 into 1.8.
        const auto v = static_cast<std::int64_t>(std::floor(value));
        int e = 0;
        for (std::int64_t t = v; t >= 10; t /= 10) ++e;
        // Rounds the exponent down to a multiple of three. For 12345, e is 4 and p is 3, so whole
        // is 12, and 12345 / 100 = 123 gives tenths 3: "12.3K".
        const int p = e / 3 * 3;
        const std::int64_t unit = Pow10(p);
        const std::int64_t whole = v / unit;
        const bool hasFraction = v % unit != 0;
        const int tenths = p == 0 ? 0 : static_cast<int>((v / Pow10(p - 1)) % 10);
        return WithSuffix(whole, tenths, hasFraction, p / 3);
    }
    // Infinity has no digits to scale, so the text is the last suffix alone.
    if (std::isinf(value)) return fmt::format("{}", kSuffixes.back());
    int e = ScientificExponent(value);
    int group = e / 3;
    // Past the last suffix the number itself grows instead: 10^30 reads "1000S".
    if (group >= static_cast<int>(kSuffixes.size())) group = static_cast<int>(kSuffixes.size()) - 1;
    const double q = value / std::pow(10.0, group * 3);
    const double whole = std::floor(q);
    const bool hasFraction = q != whole;
    const int tenths = static_cast<int>(std::floor(q * 10.0) - whole * 10.0);
    return WithSuffix(static_cast<std::int64_t>(whole), tenths < 0 ? 0 : tenths, hasFraction, group);
}

std::string FormatMinSec(int s) {
    // Division and remainder truncate toward zero, so a negative duration makes both parts zero or
    // negative, and each is clamped to 0. Minutes have no upper limit.
    const int minutes = s / 60 > 0 ? s / 60 : 0;
    const int seconds = s % 60 > 0 ? s % 60 : 0;
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string FormatHourMinSec(int s) {
    const int hours = s / 3600 > 0 ? s / 3600 : 0;
    const int unclampedMinutes = s / 60 - (s / 3600) * 60;
    const int minutes = unclampedMinutes > 0 ? unclampedMinutes : 0;
    // Uses the unclamped minutes so the parts still add up: for 3725, 125 - 2 * 60 leaves 5.
    const int secondsRaw = s % 3600 - unclampedMinutes * 60;
    const int seconds = secondsRaw > 0 ? secondsRaw : 0;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

std::int64_t GetNowSecondsInt64() {
    const std::int64_t ms = WallClockNowMs();
    // Rounds down before 1970: -1500 ms gives -(2499 / 1000) = -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

double GetNowSeconds() {
    return static_cast<double>(GetNowSecondsInt64());
}

double GetTimestamp() {
    return GetNowSeconds();
}

double GetUnixSecondsExact() {
    const std::int64_t ms = WallClockNowMs();
    const std::time_t t = static_cast<std::time_t>(GetNowSecondsInt64());
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is the one in force at this moment, so the result jumps when daylight saving
    // changes. SecondsToDate applies no zone, so it turns this value into the local date and time.
    return static_cast<double>(ms) / 1000.0 + static_cast<double>(local.tm_gmtoff);
}

DateTime SecondsToDate(double seconds) {
    // Converting NaN or infinity to time_t is undefined, so these read as 1970-01-01 00:00.
    if (!std::isfinite(seconds)) seconds = 0.0;
    const std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    return DateTime::FromTm(tm);
}

int WrapIndex(int value, int max) {
    if (max <= 0) return 0;
    const int r = value % max;
    // The remainder takes the sign of value: -7 with max 3 gives -1, which becomes 2.
    return r < 0 ? r + max : r;
}

}  // namespace game::GameUtil
