// The 05:00 day boundary follows the system time zone, daylight saving included.
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "core/data/daily_reset_service.h"
#include "core/data/date_service.h"
#include "core/data/game_util.h"
#include "core/data/play_stats_service.h"
#include "core/data/wall_clock.h"
#include "engine/core/log.h"
#include "tests/support/scoped_zone.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

using testing::ScopedZone;

// New York: standard time UTC-5; daylight time (UTC-4) from 8 March 2026 02:00 to 1 November 2026 02:00.
constexpr const char* kZone = "America/New_York";

std::int64_t Local(int month, int day, int hour, int minute = 0) {
    return DailyResetService::ToEpochMs(
        {.year = 2026, .month = month, .day = day, .hour = hour, .minute = minute});
}

class DailyResetTest : public ::testing::Test {
protected:
    DailyResetTest() : zone_(kZone) {
        DailyResetService::ResetForTests();
        PlayStatsService::ResetForTests();
    }
    ~DailyResetTest() override {
        DailyResetService::ResetForTests();
        PlayStatsService::ResetForTests();
    }
    bool StartAt(std::int64_t ms) {
        ScopedWallClock clock(ms);
        return DailyResetService::Instance().RefreshIfDue();
    }
    ScopedZone zone_;
};

TEST_F(DailyResetTest, LocalTimesConvertWithTheZoneOffsetOfTheirDate) {
    // 10 March is in daylight time (UTC-4), 1 March in standard time (UTC-5).
    EXPECT_EQ(Local(3, 10, 5), (1773133200LL) * 1000);  // 2026-03-10 09:00 UTC
    EXPECT_EQ(Local(3, 1, 5), (1772359200LL) * 1000);   // 2026-03-01 10:00 UTC
}

TEST_F(DailyResetTest, FirstStartAnchorsToTheNewestFiveOClockWithoutAReset) {
    struct Case {
        std::int64_t now;
        std::int64_t anchored;
    };
    const Case cases[] = {
        {Local(3, 10, 3), Local(3, 9, 5)},   // before 05:00: the day before
        {Local(3, 10, 5), Local(3, 10, 5)},  // hour 5 is not below 5
        {Local(3, 10, 4, 59), Local(3, 9, 5)},
        {Local(3, 1, 0, 30), Local(2, 28, 5)},  // across the end of a month
        {Local(3, 8, 4), Local(3, 7, 5)},       // the night the clocks go forward
    };
    for (const Case& c : cases) {
        DailyResetService::ResetForTests();
        EXPECT_FALSE(StartAt(c.now));
        EXPECT_EQ(DailyResetService::Instance().LastResetMs(), c.anchored);
    }
}

TEST_F(DailyResetTest, ResetsOncePerGameDayAtFiveOClockLocal) {
    DailyResetService& reset = DailyResetService::Instance();
    EXPECT_FALSE(StartAt(Local(3, 10, 3)));
    EXPECT_TRUE(StartAt(Local(3, 10, 6)));
    EXPECT_EQ(reset.LastResetMs(), Local(3, 10, 5));
    EXPECT_FALSE(StartAt(Local(3, 10, 23)));
    EXPECT_FALSE(StartAt(Local(3, 11, 4, 59)));
    EXPECT_TRUE(StartAt(Local(3, 11, 5)));
}

TEST_F(DailyResetTest, BoundaryStaysAtFiveLocalAcrossDaylightSavingChanges) {
    // 7 March 05:00 EST and 8 March 05:00 EDT are 23 hours apart; the day still turns at 05:00 local.
    DailyResetService& reset = DailyResetService::Instance();
    reset.SetLastReset(Local(3, 7, 5));
    EXPECT_TRUE(StartAt(Local(3, 8, 5, 30)));
    EXPECT_EQ(reset.LastResetMs(), Local(3, 8, 5));
    EXPECT_EQ(Local(3, 8, 5) - Local(3, 7, 5), 23LL * 3600 * 1000);
    // In autumn the day is 25 hours long.
    reset.SetLastReset(Local(10, 31, 5));
    EXPECT_FALSE(StartAt(Local(11, 1, 4, 30)));
    EXPECT_TRUE(StartAt(Local(11, 1, 5)));
    EXPECT_EQ(Local(11, 1, 5) - Local(10, 31, 5), 25LL * 3600 * 1000);
}

TEST_F(DailyResetTest, AfterDaysAwayItResetsOnceAndCatchesUpInOneStep) {
    DailyResetService& reset = DailyResetService::Instance();
    reset.SetLastReset(Local(3, 1, 5));
    EXPECT_TRUE(StartAt(Local(3, 4, 12)));
    EXPECT_EQ(reset.LastResetMs(), Local(3, 4, 5));
    EXPECT_FALSE(StartAt(Local(3, 4, 12, 5)));  // a second start the same day finds nothing due
    EXPECT_FALSE(StartAt(Local(3, 4, 18)));
}

TEST_F(DailyResetTest, AClockSetFarBackReanchorsInsteadOfWaitingForIt) {
    DailyResetService& reset = DailyResetService::Instance();
    reset.SetLastReset(Local(12, 20, 5));  // a clock once set far ahead
    EXPECT_FALSE(StartAt(Local(3, 10, 12)));
    EXPECT_EQ(reset.LastResetMs(), Local(3, 10, 5));
    EXPECT_TRUE(StartAt(Local(3, 11, 6)));  // the next real day resets again
}

TEST_F(DailyResetTest, AClockSetBackWithinADayWaitsAndGivesNoSecondReset) {
    DailyResetService& reset = DailyResetService::Instance();
    reset.SetLastReset(Local(3, 10, 5));
    EXPECT_FALSE(StartAt(Local(3, 9, 23)));  // set back six hours, past the boundary
    EXPECT_EQ(reset.LastResetMs(), Local(3, 10, 5));
    EXPECT_FALSE(StartAt(Local(3, 10, 9)));  // back to the real time: the day was already reset
    EXPECT_TRUE(StartAt(Local(3, 11, 5)));
}

// Behind the last reset by at most one game day, the clock waits for it; by more, it re-anchors to the newest
// five o'clock. A threshold of two days (the fault this pins) would leave the last three cases waiting.
TEST_F(DailyResetTest, AClockBehindByMoreThanOneGameDayReanchorsAndLessWaits) {
    struct Case {
        const char* what;
        std::int64_t now;
        std::int64_t anchorAfter;
    };
    const std::int64_t last = Local(4, 10, 5);
    const Case cases[] = {
        {"six hours behind", Local(4, 9, 23), last},
        {"one day behind to the minute", Local(4, 9, 5), last},
        {"a day and an hour behind", Local(4, 9, 4), Local(4, 8, 5)},
        {"a day and a half behind", Local(4, 8, 17), Local(4, 8, 5)},
        {"forty-seven hours behind", Local(4, 8, 6), Local(4, 8, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyResetService::ResetForTests();
        DailyResetService::Instance().SetLastReset(last);
        EXPECT_FALSE(StartAt(c.now));  // neither waiting nor re-anchoring is a reset
        EXPECT_EQ(DailyResetService::Instance().LastResetMs(), c.anchorAfter);
    }
}

TEST_F(DailyResetTest, ResetClearsTodaysAdCounts) {
    PlayStatsService& stats = PlayStatsService::Instance();
    stats.AddVideoAd();
    stats.AddInterstitial();
    DailyResetService::Instance().SetLastReset(Local(3, 9, 5));
    EXPECT_TRUE(StartAt(Local(3, 10, 7)));
    EXPECT_EQ(stats.TodayVideoAds(), 0);
    EXPECT_EQ(stats.TodayInterstitials(), 0);
    EXPECT_EQ(stats.TotalVideoAds(), 1);
}

TEST_F(DailyResetTest, SavedMomentRoundTripsAndBadTextReadsAsZero) {
    testing::TempPrefs prefs;
    DailyResetService& reset = DailyResetService::Instance();
    reset.SetLastReset(Local(3, 10, 5));
    reset.Save(prefs.Store());
    EXPECT_EQ(prefs.Store().GetString(DailyResetService::kSaveKey, ""), std::to_string(Local(3, 10, 5)));
    reset.SetLastReset(0);
    reset.Load(prefs.Reopen());
    EXPECT_EQ(reset.LastResetMs(), Local(3, 10, 5));
    for (const char* bad : {"12.5", "abc", "", "-4"}) {
        engine::LogCapture log;
        prefs.Store().SetString(DailyResetService::kSaveKey, bad);
        reset.Load(prefs.Store());
        EXPECT_EQ(reset.LastResetMs(), 0) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "GameTimeToFresh")) << bad;
    }
}

TEST_F(DailyResetTest, DatesCompareByDayAndMoveByWholeDays) {
    const DateTime a{.year = 2026, .month = 3, .day = 10, .hour = 1};
    const DateTime b{.year = 2026, .month = 3, .day = 10, .hour = 23, .minute = 59};
    EXPECT_TRUE(DateService::IsSameDay(a, b));
    EXPECT_FALSE(DateService::IsSameDay(a, DateService::AddDays(a, 1)));
    EXPECT_EQ(DateService::AddDays({.year = 2026, .month = 2, .day = 28}, 1),
              (DateTime{.year = 2026, .month = 3, .day = 1}));
    EXPECT_EQ(DateService::AddDays({.year = 2026, .month = 1, .day = 1}, -1),
              (DateTime{.year = 2025, .month = 12, .day = 31}));
    ScopedWallClock clock(Local(3, 10, 15));
    EXPECT_EQ(DateService::TodayAtHour(5), (DateTime{.year = 2026, .month = 3, .day = 10, .hour = 5}));
    EXPECT_EQ(DateService::TodayAtHour(-1), (DateTime{.year = 2026, .month = 3, .day = 10}));
    EXPECT_EQ(DateService::TodayAtHour(24), (DateTime{.year = 2026, .month = 3, .day = 11}));
}

TEST_F(DailyResetTest, UnixSecondsExactCarriesTheLocalOffset) {
    ScopedWallClock clock(Local(7, 1, 12));  // daylight time: UTC-4
    EXPECT_DOUBLE_EQ(GameUtil::GetUnixSecondsExact() - GameUtil::GetNowSeconds(), -4.0 * 3600);
}

}  // namespace
}  // namespace game
