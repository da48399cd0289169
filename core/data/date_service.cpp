/*
 * Builds zone-free calendar dates: TodayAtHour reads the wall clock through the system time zone,
 * and passes hours past 23 to AddDays.
 */
#include "core/data/date_service.h"

#include <ctime>

#include "core/data/wall_clock.h"

namespace game {

bool DateService::IsSameDay(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

DateTime DateService::TodayAtHour(int hour) {
    const std::int64_t ms = WallClockNowMs();
    // Rounds down for moments before 1970 too: -1 ms gives second -1, where plain division would
    // give 0.
    const std::time_t now = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime today{.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
    if (hour < 0) return today;
    if (hour > 23) return AddDays(today, 1);
    today.hour = hour;
    return today;
}

DateTime DateService::AddDays(const DateTime& date, int days) {
    // Calendar arithmetic in UTC, where every day has 24 hours, so no zone rule can shift the result.
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    // May run past the month's end or below 1, as timegm normalises it: 31 January plus 1 is day
    // 32, read as 1 February.
    tm.tm_mday = date.day + days;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    const std::time_t t = timegm(&tm);
    std::tm out{};
    gmtime_r(&t, &out);
    return DateTime::FromTm(out);
}

}  // namespace game
