// core/data/date_time.h: a calendar date and time of day without a time zone, as the menus compare them.
#pragma once

#include <compare>

namespace game {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace game
