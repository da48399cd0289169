// core/data/date_time.h: a calendar date and time of day without a time zone, as the menus compare them.
#pragma once

#include <compare>
#include <ctime>

namespace game {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // The fields of a broken-down C time (as gmtime_r or localtime_r fill it).
    static DateTime FromTm(const std::tm& tm) {
        return DateTime{.year = tm.tm_year + 1900,
                        .month = tm.tm_mon + 1,
                        .day = tm.tm_mday,
                        .hour = tm.tm_hour,
                        .minute = tm.tm_min,
                        .second = tm.tm_sec};
    }
};

}  // namespace game
