// core/data/date_service.h: calendar comparisons for the sign-in calendar.
#pragma once

#include "core/data/date_time.h"
#include "core/framework/singleton.h"

namespace game {

class DateService : public Singleton<DateService> {
public:
    // Equal year, month and day.
    [[nodiscard]] static bool IsSameDay(const DateTime& a, const DateTime& b);
    // Today (local) at that hour: below 0 midnight today, above 23 midnight tomorrow.
    [[nodiscard]] static DateTime TodayAtHour(int hour);
    // The date moved by whole days, across months and years.
    [[nodiscard]] static DateTime AddDays(const DateTime& date, int days);

private:
    friend class Singleton<DateService>;
    DateService() = default;
};

}  // namespace game
