/*
 * Counts what happens in battles and how many ads are shown, and carries part of it between
 * sessions. Init loads the streaks and totals from the save data and the daily figures from the
 * preferences; Save writes the same fields back, so the two must stay in step. StartBattle resets
 * the battle counters and EndBattle drops the weapon and damage records. Changes stay in memory
 * until Save is called.
 */
#include "core/data/play_stats_service.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/data/game_util.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969: era 4, yoe 369, doy 306, doe 135080. 4 * 146097 +
    // 135080 is 719468, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

void PlayStatsService::Init(const SaveDataStore& store, const IPrefsStore& prefs) {
    using namespace play_stats_keys;
    careFailStreak_ = store.GetCareFailCount();
    careWinStreak_ = store.GetCareWinCount();
    totalVideoAds_ = store.GetTotalVideoAds();
    totalInterstitials_ = store.GetTotalInterstitials();
    todayVideoAds_ = prefs.GetInt(kTodayVideoAds, 0);
    todayInterstitials_ = prefs.GetInt(kTodayInterstitials, 0);
    firstVideoDaySeconds_ = GetDoubleText(prefs, kFirstVideoDay, 0.0);
    videoAdsByDay_ = ParseDayList(prefs.GetString(kVideoAdsByDay, "0,0,0,0,0,0,0"), kVideoAdsByDay);
    firstInterstitialDaySeconds_ = GetDoubleText(prefs, kFirstInterstitialDay, 0.0);
    interstitialsByDay_ =
        ParseDayList(prefs.GetString(kInterstitialsByDay, "0,0,0,0,0,0,0"), kInterstitialsByDay);
}

void PlayStatsService::Save(SaveDataStore& store, IPrefsStore& prefs) const {
    using namespace play_stats_keys;
    store.SetCareFailCount(careFailStreak_);
    store.SetCareWinCount(careWinStreak_);
    store.SetTotalVideoAds(totalVideoAds_);
    store.SetTotalInterstitials(totalInterstitials_);
    prefs.SetInt(kTodayVideoAds, todayVideoAds_);
    prefs.SetInt(kTodayInterstitials, todayInterstitials_);
    SetDoubleText(prefs, kFirstVideoDay, firstVideoDaySeconds_);
    prefs.SetString(kVideoAdsByDay, FormatDayList(videoAdsByDay_));
    SetDoubleText(prefs, kFirstInterstitialDay, firstInterstitialDaySeconds_);
    prefs.SetString(kInterstitialsByDay, FormatDayList(interstitialsByDay_));
}

void PlayStatsService::Init() {
    PrefsStore prefs;
    Init(SaveDataStore::Instance(), prefs);
}

void PlayStatsService::Save() const {
    PrefsStore prefs;
    Save(SaveDataStore::Instance(), prefs);
}

void PlayStatsService::StartBattle(int enemyCount) {
    runCount_ = 0;
    reloadCount_ = 0;
    weaponSwitchCount_ = 0;
    killCount_ = 0;
    reviveKind_ = 0;
    enemyTotal_ = enemyCount;
    battleStartSeconds_ = GameUtil::GetNowSecondsInt64();
    // Not reset here and not written by Save, so it counts the battles since the service was
    // created.
    ++battleCount_;
}

void PlayStatsService::EndBattle() {
    weaponInUse_ = -1;
    damageByEnemy_.clear();
}

void PlayStatsService::AddVideoAd() {
    ++totalVideoAds_;
    ++todayVideoAds_;
    // Runs after both counters have gone up, so a hook that reads them sees this ad included.
    if (videoAdHook_) videoAdHook_();
}

void PlayStatsService::AddInterstitial() {
    ++totalInterstitials_;
    ++todayInterstitials_;
}

void PlayStatsService::StampVideoShown() {
    lastVideoSeconds_ = GameUtil::GetNowSeconds();
}

void PlayStatsService::ResetDaily() {
    todayVideoAds_ = 0;
    todayInterstitials_ = 0;
}

void PlayStatsService::UpdateFailStreak(bool failed) {
    careFailStreak_ = failed ? careFailStreak_ + 1 : 0;
}

void PlayStatsService::UpdateWinStreak(bool won) {
    careWinStreak_ = won ? careWinStreak_ + 1 : 0;
}

int PlayStatsService::GetBattleSeconds() const {
    return static_cast<int>(GameUtil::GetNowSecondsInt64() - battleStartSeconds_);
}

int PlayStatsService::GetKillPercent() const {
    if (enemyTotal_ == 0) return 0;
    // A total of -1 gives a negative figure instead of a share: 3 kills return -300. Otherwise the
    // division truncates, so 7 of 9 kills return 77.
    if (enemyTotal_ == -1) return killCount_ * -100;
    return killCount_ * 100 / enemyTotal_;
}

int PlayStatsService::GetMostDamagingEnemy() const {
    int best = 0;
    int bestDamage = 0;
    bool any = false;
    for (const auto& [id, damage] : damageByEnemy_) {
        // The flag lets the first enemy win even with 0 damage. On a tie the enemy met first
        // stays, and an empty record returns 0.
        if (!any || damage > bestDamage) {
            best = id;
            bestDamage = damage;
            any = true;
        }
    }
    return best;
}

int PlayStatsService::CountForDay(double& firstDaySeconds, DayList& days) {
    // Zero means no day has been counted yet; the first call stamps the current time and so lands
    // on day 0.
    if (firstDaySeconds == 0.0) firstDaySeconds = GameUtil::GetTimestamp();
    // Compares calendar dates, not spans of 24 hours: 23:50 to 00:10 the next day is already 1.
    int d = DaysBetween(GameUtil::SecondsToDate(firstDaySeconds),
                        GameUtil::SecondsToDate(GameUtil::GetTimestamp()));
    // A clock set back before the first day counts as day 0, which also keeps the index valid.
    if (d < 0) d = 0;
    // Only days 0 to 6 have a slot. Later days are not counted, but their number is still
    // returned.
    if (d <= 6) ++days[static_cast<std::size_t>(d)];
    return d;
}

int PlayStatsService::CountVideoAdForDay() {
    return CountForDay(firstVideoDaySeconds_, videoAdsByDay_);
}

int PlayStatsService::CountInterstitialForDay() {
    return CountForDay(firstInterstitialDaySeconds_, interstitialsByDay_);
}

int PlayStatsService::GetVideoAdsOnDay(int day) const {
    return day >= 0 && day < 7 ? videoAdsByDay_[static_cast<std::size_t>(day)] : 0;
}

int PlayStatsService::GetInterstitialsOnDay(int day) const {
    return day >= 0 && day < 7 ? interstitialsByDay_[static_cast<std::size_t>(day)] : 0;
}

PlayStatsService::DayList PlayStatsService::ParseDayList(std::string_view text, std::string_view key) {
    DayList days{};
    bool bad = false;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int value = 0;
        const auto res = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number, so "3x" is rejected. "3,,5" gives 3, 0, 5 and then
        // zeros, with one warning for the list.
        if (part.empty() || res.ec != std::errc{} || res.ptr != part.data() + part.size()) {
            bad = true;
        } else {
            days[i] = value;
        }
        // Once the commas run out the rest is empty, so a short list marks its missing days as
        // bad; parts after the seventh are ignored.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (bad)
        engine::Log::Warn("play stats: saved \"{}\" has missing or bad day counts; those read as 0", key);
    return days;
}

std::string PlayStatsService::FormatDayList(const DayList& days) {
    return fmt::format("{},{},{},{},{},{},{}", days[0], days[1], days[2], days[3], days[4], days[5], days[6]);
}

int PlayStatsService::DaysBetween(const DateTime& start, const DateTime& end) {
    return static_cast<int>(DaysFromCivil(end.year, end.month, end.day) -
                            DaysFromCivil(start.year, start.month, start.day));
}

}  // namespace game
