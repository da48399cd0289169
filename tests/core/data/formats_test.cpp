// Number and time texts follow "en-US" rules whatever the process locale.
#include <clocale>
#include <locale>

#include <gtest/gtest.h>

#include "core/data/big_number_format.h"
#include "core/data/game_util.h"
#include "core/data/wall_clock.h"

namespace game {
namespace {

// A locale with "," as the decimal point, when the machine has one; the texts must not change under it.
class CommaLocale {
public:
    // Tries the names in turn and keeps the first one installed. setlocale returns null and
    // changes nothing for an unknown name, so with none of them installed the tests still run in
    // the current locale.
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
    }
    // The setting belongs to the whole process, so it goes back to "C" before later tests run.
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
};

TEST(GameUtilFormat, ShortNumbersCutToOneDecimalWithTheirSuffix) {
    CommaLocale locale;
    struct Case {
        float value;
        const char* text;
    };
    // Digits are cut, not rounded: 1999 is 1.999 K and reads "1.9K". From 1000 up the decimal goes
    // away only when the quotient is whole before the cut, so 1000000 gives "1M" but 1050000 gives
    // "1.0M".
    const Case cases[] = {
        {0.0f, "0"},
        {9.0f, "9"},
        {999.7f, "999"},
        {1000.0f, "1K"},
        {1999.0f, "1.9K"},
        {12345.0f, "12.3K"},
        {999999.0f, "999.9K"},
        {1000000.0f, "1M"},
        {1050000.0f, "1.0M"},
        {25000000.0f, "25M"},
        {123456789.0f, "123.4M"},
        {2.5e9f, "2.5B"},
        {1e12f, "999.9B"},  // the float nearest 10^12 lies just below it
        {1099511627776.0f, "1.0T"},
        {-1500.0f, "-1.5K"},
        {1e33f, "999999.9S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GameUtil::FormatShortNumber(c.value), c.text);
    }
}

TEST(GameUtilFormat, DurationsPadToTwoDigitsAndClampNegatives) {
    struct Case {
        int seconds;
        const char* minSec;
        const char* hourMinSec;
    };
    // Minutes do not roll over in the short form: 3725 s is 62 * 60 + 5, so "62:05", and 1 h 2 min
    // 5 s in the long one. Two digits are a minimum, not a limit.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},     {75, "01:15", "00:01:15"},        {3600, "60:00", "01:00:00"},
        {3725, "62:05", "01:02:05"},  {-5, "00:00", "00:00:00"},        {-60, "00:00", "00:00:00"},
        {-3700, "00:00", "00:00:00"}, {360000, "6000:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GameUtil::FormatMinSec(c.seconds), c.minSec);
        EXPECT_EQ(GameUtil::FormatHourMinSec(c.seconds), c.hourMinSec);
    }
}

TEST(BigNumberFormat, GroupsThousandsAndDividesLargeAmounts) {
    CommaLocale locale;
    struct Case {
        double amount;
        const char* text;
    };
    // Amounts up to 100,000 stay whole; larger ones are divided by 1000 until they fit. 1e14 stops
    // at 100,000 B, while 1e15 is still 1,000,000 there and takes one more step to 1,000 t.
    const Case cases[] = {
        {0, "0"},
        {12345, "12,345"},
        {12345.5, "12,346"},
        {100000, "100,000"},
        {100001, "100 K"},
        {123456, "123 K"},
        {1000000, "1,000 K"},
        {150000000, "150 M"},
        {1e14, "100,000 B"},
        {1e15, "1,000 t"},
        {-500, "-500"},
        {std::numeric_limits<double>::infinity(), "0"},  // would otherwise divide for ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(BigNumberFormat::Format(c.amount), c.text);
    }
    // The argument is a power of ten. 4 is not a multiple of three and 69 lies past the last
    // suffix, so both give an empty text.
    EXPECT_EQ(BigNumberFormat::SuffixFor(12), "t");
    EXPECT_EQ(BigNumberFormat::SuffixFor(66), "c");
    EXPECT_EQ(BigNumberFormat::SuffixFor(4), "");
    EXPECT_EQ(BigNumberFormat::SuffixFor(69), "");
}

TEST(GameUtil, WrapIndexStaysInsideTheRange) {
    struct Case {
        int value, max, wrapped;
    };
    // The C++ remainder keeps the sign: -7 % 3 is -1, and adding 3 gives the expected 2. A range
    // of zero or less yields 0 instead of a division by zero.
    const Case cases[] = {{7, 3, 1}, {-1, 3, 2}, {5, 0, 0}, {-7, 3, 2}, {0, 1, 0}, {4, -2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::WrapIndex(c.value, c.max), c.wrapped) << c.value << " mod " << c.max;
    }
}

TEST(GameUtil, ClockReadingsAreSixtyFourBitPastTwentyThirtyEight) {
    // 2100-01-01 00:00:00 UTC: beyond any 32-bit second count.
    const std::int64_t ms = 4102444800LL * 1000 + 750;
    // The extra 750 ms must be cut off; rounding would give 4102444801.
    ScopedWallClock clock(ms);
    EXPECT_EQ(GameUtil::GetNowSecondsInt64(), 4102444800LL);
    EXPECT_DOUBLE_EQ(GameUtil::GetNowSeconds(), 4102444800.0);
    EXPECT_DOUBLE_EQ(GameUtil::GetTimestamp(), 4102444800.0);
    // No time zone is set here, so midnight comes out on every machine only while no local offset
    // is applied.
    const DateTime date = GameUtil::SecondsToDate(4102444800.0);
    EXPECT_EQ(date, (DateTime{.year = 2100, .month = 1, .day = 1}));
}

}  // namespace
}  // namespace game
