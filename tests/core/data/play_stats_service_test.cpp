/*
 * Checks the play statistics singleton: figures for one battle, streaks, advert counts and the
 * lists that count adverts by day. Time comes from a ScopedWallClock that the tests set or advance
 * by hand, so durations and day numbers are exact. Battle figures live from StartBattle to the
 * next StartBattle or EndBattle, while other values pass through Save and Init. The restart test
 * resets the singleton between those two calls, so what it reads back can only come from the
 * preferences.
 */
#include "core/data/wall_clock.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

class PlayStatsTest : public testing::ServiceTest {
protected:
    PlayStatsService& stats = PlayStatsService::Instance();
};

constexpr std::int64_t kDay = 86400LL * 1000;
// Both constants are in milliseconds. The LL suffix makes the product 64-bit, since 1773133200 *
// 1000 does not fit in 32 bits.
constexpr std::int64_t kStart = 1773133200LL * 1000;  // 2026-03-10 09:00 UTC

TEST_F(PlayStatsTest, BattleFiguresResetAtEachStartAndBattlesCountPerLaunch) {
    ScopedWallClock clock(kStart);
    for (int i = 0; i < 3; ++i) {
        stats.StartBattle(10);
        stats.AddKill();
        stats.AddRun();
        stats.AddReload();
        stats.AddWeaponSwitch();
        stats.SetReviveKind(2);
    }
    // Three starts are counted, yet the kill count is 1 because each start cleared the kill of the
    // battle before it.
    EXPECT_EQ(stats.BattleCount(), 3);
    EXPECT_EQ(stats.KillCount(), 1);
    stats.StartBattle(8);
    EXPECT_EQ(stats.KillCount(), 0);
    EXPECT_EQ(stats.RunCount(), 0);
    EXPECT_EQ(stats.ReloadCount(), 0);
    EXPECT_EQ(stats.WeaponSwitchCount(), 0);
    EXPECT_EQ(stats.ReviveKind(), 0);
    EXPECT_EQ(stats.EnemyTotal(), 8);
    clock.AdvanceSeconds(42);
    EXPECT_EQ(stats.GetBattleSeconds(), 42);
}

TEST_F(PlayStatsTest, BattleSecondsStayRightPastTwentyThirtyEight) {
    // 4102444800 seconds is above 2147483647, the largest signed 32-bit value, so a start time
    // kept in 32 bits would give a wrong difference here.
    ScopedWallClock clock(4102444800LL * 1000);  // 2100-01-01
    stats.StartBattle(3);
    clock.AdvanceSeconds(95);
    EXPECT_EQ(stats.GetBattleSeconds(), 95);
}

TEST_F(PlayStatsTest, KillPercentAndMostDamagingEnemy) {
    struct Case {
        int total, kills, percent;
    };
    // A total of 0 gives 0 instead of a division by zero. A negative total is still divided: 3 *
    // 100 / -1 is -300. Fractions are cut, not rounded: 3 of 8 is 37.5 and reads 37.
    const Case cases[] = {{0, 3, 0}, {-1, 3, -300}, {8, 3, 37}, {4, 4, 100}};
    for (const Case& c : cases) {
        stats.StartBattle(c.total);
        for (int i = 0; i < c.kills; ++i) stats.AddKill();
        EXPECT_EQ(stats.GetKillPercent(), c.percent) << c.total;
    }
    // With no damage recorded the answer is 0.
    EXPECT_EQ(stats.GetMostDamagingEnemy(), 0);
    // Hits by the same enemy add up, so enemy 12 reaches 5 + 7 = 12 and ties with the single hit
    // of enemy 3. Enemy 3 wins although it was recorded later.
    stats.AddDamage(12, 5);
    stats.AddDamage(12, 7);
    stats.AddDamage(3, 12);
    stats.AddDamage(20, 4);
    EXPECT_EQ(stats.DamageByEnemy().at(12), 12);
    EXPECT_EQ(stats.GetMostDamagingEnemy(), 3);  // ties go to the first in id order
    stats.SetWeaponInUse(4);
    // Ending the battle empties the damage map and puts the weapon back to -1.
    stats.EndBattle();
    EXPECT_TRUE(stats.DamageByEnemy().empty());
    EXPECT_EQ(stats.WeaponInUse(), -1);
}

TEST_F(PlayStatsTest, StreaksGrowOnTrueAndClearOnFalse) {
    stats.UpdateFailStreak(true);
    stats.UpdateFailStreak(true);
    EXPECT_EQ(stats.CareFailStreak(), 2);
    stats.UpdateFailStreak(false);
    EXPECT_EQ(stats.CareFailStreak(), 0);
    stats.UpdateWinStreak(true);
    EXPECT_EQ(stats.CareWinStreak(), 1);
}

TEST_F(PlayStatsTest, AdCountsTotalAndTodayAndResetDaily) {
    ScopedWallClock clock(kStart);
    stats.AddVideoAd();
    stats.AddVideoAd();
    stats.AddInterstitial();
    stats.StampVideoShown();
    EXPECT_EQ(stats.TotalVideoAds(), 2);
    EXPECT_EQ(stats.TodayVideoAds(), 2);
    EXPECT_EQ(stats.TotalInterstitials(), 1);
    // The stamp is in seconds, while the test clock counts milliseconds.
    EXPECT_DOUBLE_EQ(stats.LastVideoSeconds(), static_cast<double>(kStart / 1000));
    stats.ResetDaily();
    EXPECT_EQ(stats.TodayVideoAds(), 0);
    EXPECT_EQ(stats.TodayInterstitials(), 0);
    EXPECT_EQ(stats.TotalVideoAds(), 2);
}

TEST_F(PlayStatsTest, DayListsCountTheFirstSevenDaysOnly) {
    ScopedWallClock clock(kStart);
    // The first call fixes day 0 for this list; later calls return the days passed since then.
    EXPECT_EQ(stats.CountVideoAdForDay(), 0);
    clock.Set(kStart + 3 * kDay);
    EXPECT_EQ(stats.CountVideoAdForDay(), 3);
    EXPECT_EQ(stats.CountVideoAdForDay(), 3);
    clock.Set(kStart + 7 * kDay);  // the eighth day
    // The day number is still returned, but 7 lies outside the slots 0 to 6, so the list below
    // holds only the three earlier calls: one on day 0 and two on day 3.
    EXPECT_EQ(stats.CountVideoAdForDay(), 7);
    EXPECT_EQ(stats.VideoAdsByDay(), (PlayStatsService::DayList{1, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(stats.GetVideoAdsOnDay(3), 2);
    // A day outside the list reads 0.
    EXPECT_EQ(stats.GetVideoAdsOnDay(9), 0);
    EXPECT_EQ(stats.CountInterstitialForDay(), 0);  // its own first day
    EXPECT_EQ(stats.GetInterstitialsOnDay(0), 1);
}

TEST_F(PlayStatsTest, SavedValuesSurviveARestartButBattleCountDoesNot) {
    testing::TempPrefs prefs;
    {
        SaveDataStore store(prefs.Store());
        stats.Init(store, prefs.Store());
        // Empty preferences load as seven zeros, and saving them writes all seven as text.
        EXPECT_EQ(stats.VideoAdsByDay(), PlayStatsService::DayList{});
        stats.Save(store, prefs.Store());
        EXPECT_EQ(prefs.Store().GetString("Video_notOld_Time", ""), "0,0,0,0,0,0,0");
        EXPECT_EQ(prefs.Store().GetString("NotOld_User_Int_Times", ""), "0,0,0,0,0,0,0");
    }
    ScopedWallClock clock(kStart);
    stats.StartBattle(5);
    stats.AddVideoAd();
    stats.AddInterstitial();
    stats.UpdateWinStreak(true);
    stats.CountVideoAdForDay();
    {
        SaveDataStore store(prefs.Store());
        stats.Save(store, prefs.Store());
    }
    PlayStatsService::ResetForTests();
    PrefsStore& reopened = prefs.Reopen();
    SaveDataStore store(reopened);
    // The instance is fetched again after the reset instead of going through `stats`, which was
    // bound before it.
    PlayStatsService& fresh = PlayStatsService::Instance();
    fresh.Init(store, reopened);
    EXPECT_EQ(fresh.BattleCount(), 0);
    EXPECT_EQ(fresh.TotalVideoAds(), 1);
    EXPECT_EQ(fresh.TodayVideoAds(), 1);
    EXPECT_EQ(fresh.TotalInterstitials(), 1);
    EXPECT_EQ(fresh.CareWinStreak(), 1);
    EXPECT_EQ(fresh.GetVideoAdsOnDay(0), 1);
}

TEST_F(PlayStatsTest, BadOrShortDayListsReadMissingEntriesAsZero) {
    struct Case {
        const char* text;
        PlayStatsService::DayList days;
        bool warns;
    };
    // A missing or unreadable entry becomes 0 in its own place and the others keep theirs, with a
    // warning. An eighth entry is dropped without one.
    const Case cases[] = {
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5, 6, 7}, false},   {"1,2,3", {1, 2, 3, 0, 0, 0, 0}, true},
        {"1,x,3,4,5,6,7", {1, 0, 3, 4, 5, 6, 7}, true},    {"", {}, true},
        {"1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier warning from counting for a later text.
        engine::LogCapture log;
        EXPECT_EQ(PlayStatsService::ParseDayList(c.text, "Video_notOld_Time"), c.days) << c.text;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warn, "Video_notOld_Time"), c.warns) << c.text;
    }
    EXPECT_EQ(PlayStatsService::FormatDayList({1, 2, 3, 4, 5, 6, 7}), "1,2,3,4,5,6,7");
}

}  // namespace
}  // namespace game
