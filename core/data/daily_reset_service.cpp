#include "core/data/daily_reset_service.h"

#include <ctime>

#include "core/data/play_stats_service.h"
#include "core/data/wall_clock.h"
#include "engine/core/log.h"

namespace game {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

void DailyResetService::Load(const IPrefsStore& prefs) {
    const std::string text = prefs.GetString(kSaveKey, "0");
    const std::optional<std::int64_t> ms = ParseInt64(text);
    if (!ms || *ms < 0) {
        engine::Log::Warn("daily reset: saved \"{}\" is \"{}\", not a whole number; reading 0", kSaveKey,
                          ExcerptForLog(text));
        lastResetMs_ = 0;
        return;
    }
    lastResetMs_ = *ms;
}

void DailyResetService::Save(IPrefsStore& prefs) const {
    prefs.SetString(kSaveKey, FormatInt64(lastResetMs_));
}

void DailyResetService::Load() {
    PrefsStore prefs;
    Load(prefs);
}

void DailyResetService::Save() const {
    PrefsStore prefs;
    Save(prefs);
}

std::int64_t DailyResetService::ToEpochMs(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone rules say whether daylight saving applies on that date
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

std::int64_t DailyResetService::NewestBoundaryAtOrBefore(std::int64_t nowMs) {
    const std::time_t now = static_cast<std::time_t>(FloorDiv(nowMs, 1000));
    std::tm local{};
    localtime_r(&now, &local);
    DateTime day{
        .year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday, .hour = ResetHour};
    std::int64_t boundary = ToEpochMs(day);
    if (boundary > nowMs) {
        day.day -= 1;  // mktime normalises the day before the first of a month
        boundary = ToEpochMs(day);
    }
    return boundary;
}

bool DailyResetService::CheckAndAdvance() {
    const std::int64_t nowMs = WallClockNowMs();
    const std::int64_t boundary = NewestBoundaryAtOrBefore(nowMs);
    if (lastResetMs_ == 0) {
        lastResetMs_ = boundary;  // the first start ever only sets the anchor
        return false;
    }
    if (nowMs < lastResetMs_) {
        // A clock a little behind waits, as a clock set back an hour must not buy a second reset that day;
        // only one more than a game day behind (once set far ahead) re-anchors, or it would wait for weeks.
        if (nowMs >= lastResetMs_ - kDayMs) return false;
        engine::Log::Info("daily reset: the clock is behind the last reset; re-anchoring to {}", boundary);
        lastResetMs_ = boundary;
        return false;
    }
    if (boundary <= lastResetMs_) return false;
    lastResetMs_ = boundary;
    return true;
}

bool DailyResetService::RefreshIfDue() {
    if (!CheckAndAdvance()) return false;
    if (hooks_.resetMissions) hooks_.resetMissions();
    if (hooks_.resetStamina) hooks_.resetStamina();
    if (hooks_.resetFreeDiamonds) hooks_.resetFreeDiamonds();
    if (hooks_.resetDiamondShop) hooks_.resetDiamondShop();
    PlayStatsService::Instance().ResetDaily();
    return true;
}

}  // namespace game
