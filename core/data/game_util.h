// core/data/game_util.h: short texts for amounts and durations, the clock readings timed features compare,
// and index wrapping. Texts always follow "en-US" rules ("," between thousands, "." before decimals),
// whatever the machine's locale.
#pragma once

#include <cstdint>
#include <string>

#include "core/data/date_time.h"

namespace game::GameUtil {

// Amounts.
// "999", "1K", "12.3K", "1.0M", "25M": one decimal (cut, not rounded) whenever the part before the suffix
// has a fraction. Negative values get a leading "-"; NaN reads "0"; 10^30 and above keep the last suffix "S".
[[nodiscard]] std::string FormatShortNumber(float value);

// Durations, whole seconds.
// "mm:ss" with at least two digits each: 75 -> "01:15", 3600 -> "60:00", negative -> "00:00".
[[nodiscard]] std::string FormatMinSec(int seconds);
// "hh:mm:ss": 3725 -> "01:02:05"; negative -> "00:00:00".
[[nodiscard]] std::string FormatHourMinSec(int seconds);

// Clock readings (from the wall clock, see wall_clock.h). All 64-bit underneath, so they never wrap in 2038.
// Whole seconds since 1970-01-01 00:00 UTC.
[[nodiscard]] double GetNowSeconds();
[[nodiscard]] double GetTimestamp();
[[nodiscard]] std::int64_t GetNowSecondsInt64();
// Local wall-clock time minus 1970-01-01 00:00 read as local time, in fractional seconds: the UTC reading
// shifted by the zone's offset (daylight saving included). The sign-in calendar counts days with it.
[[nodiscard]] double GetUnixSecondsExact();
// 1970-01-01 00:00 plus the seconds, as a date and time without a zone.
[[nodiscard]] DateTime SecondsToDate(double seconds);

// value modulo max in 0 .. max - 1 (-1 -> max - 1); 0 when max <= 0.
[[nodiscard]] int WrapIndex(int value, int max);

}  // namespace game::GameUtil
