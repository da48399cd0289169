// core/data/play_stats_service.h: what ad pacing and offers count (battles, videos, interstitials, streaks)
// and the running battle's figures (kills, runs, reloads, switches, damage per enemy).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/data/date_time.h"
#include "core/data/prefs_store.h"
#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

namespace play_stats_keys {
inline constexpr std::string_view kTodayVideoAds = "Ads_currDay_Amount";
inline constexpr std::string_view kTodayInterstitials = "Ads_Int_currDay_Amount";
inline constexpr std::string_view kFirstVideoDay = "register_notOld_Video_Time";
inline constexpr std::string_view kVideoAdsByDay = "Video_notOld_Time";
inline constexpr std::string_view kFirstInterstitialDay = "NotOld_UserReg_Int_Time";
inline constexpr std::string_view kInterstitialsByDay = "NotOld_User_Int_Times";
}  // namespace play_stats_keys

class PlayStatsService : public Singleton<PlayStatsService> {
public:
    using DayList = std::array<int, 7>;

    // Saved values: streaks and totals through the saved-data store, the rest as plain preferences.
    void Init(const SaveDataStore& store, const IPrefsStore& prefs);
    void Save(SaveDataStore& store, IPrefsStore& prefs) const;
    void Init();
    void Save() const;

    // The running battle.
    void StartBattle(int enemyCount);
    void EndBattle();
    void AddKill() { ++killCount_; }
    void AddDamage(int enemyId, int damage) { damageByEnemy_[enemyId] += damage; }
    void AddRun() { ++runCount_; }
    void AddReload() { ++reloadCount_; }
    void AddWeaponSwitch() { ++weaponSwitchCount_; }
    void SetWeaponInUse(int id) { weaponInUse_ = id; }
    void SetReviveKind(int kind) { reviveKind_ = kind; }

    // Ads.
    // Total and today's video counts + 1, then the video hook (the ad policy's ReadVideoSettings).
    void AddVideoAd();
    void SetVideoAdHook(std::function<void()> hook) { videoAdHook_ = std::move(hook); }
    void AddInterstitial();
    void StampVideoShown();
    void ResetDaily();
    void ResetTodayVideoAds() { todayVideoAds_ = 0; }
    void ResetTodayInterstitials() { todayInterstitials_ = 0; }

    // Streaks: true adds one, false clears.
    void UpdateFailStreak(bool failed);
    void UpdateWinStreak(bool won);

    // Readings.
    [[nodiscard]] int GetBattleSeconds() const;
    // 0 with no enemies; kills x 100 / enemies (integer); kills x -100 for a total of -1.
    [[nodiscard]] int GetKillPercent() const;
    // The enemy id that dealt most damage (the first of equals in id order); 0 when none did.
    [[nodiscard]] int GetMostDamagingEnemy() const;
    // Counts one on the day since the first counted day (set now on first use); days 7 and later are
    // returned but not counted.
    int CountVideoAdForDay();
    int CountInterstitialForDay();
    [[nodiscard]] int GetVideoAdsOnDay(int day) const;
    [[nodiscard]] int GetInterstitialsOnDay(int day) const;

    // Day lists as saved: seven decimal ints joined by ",". A missing or bad entry reads as 0 (logged).
    [[nodiscard]] static DayList ParseDayList(std::string_view text, std::string_view key);
    [[nodiscard]] static std::string FormatDayList(const DayList& days);
    // Whole days between the date parts.
    [[nodiscard]] static int DaysBetween(const DateTime& start, const DateTime& end);

    [[nodiscard]] int BattleCount() const { return battleCount_; }
    [[nodiscard]] int KillCount() const { return killCount_; }
    [[nodiscard]] int EnemyTotal() const { return enemyTotal_; }
    [[nodiscard]] int RunCount() const { return runCount_; }
    [[nodiscard]] int ReloadCount() const { return reloadCount_; }
    [[nodiscard]] int WeaponSwitchCount() const { return weaponSwitchCount_; }
    [[nodiscard]] int ReviveKind() const { return reviveKind_; }
    [[nodiscard]] int WeaponInUse() const { return weaponInUse_; }
    [[nodiscard]] const std::map<int, int>& DamageByEnemy() const { return damageByEnemy_; }
    [[nodiscard]] int CareFailStreak() const { return careFailStreak_; }
    [[nodiscard]] int CareWinStreak() const { return careWinStreak_; }
    [[nodiscard]] int TotalVideoAds() const { return totalVideoAds_; }
    [[nodiscard]] int TotalInterstitials() const { return totalInterstitials_; }
    [[nodiscard]] int TodayVideoAds() const { return todayVideoAds_; }
    [[nodiscard]] int TodayInterstitials() const { return todayInterstitials_; }
    [[nodiscard]] double LastVideoSeconds() const { return lastVideoSeconds_; }
    [[nodiscard]] const DayList& VideoAdsByDay() const { return videoAdsByDay_; }
    [[nodiscard]] const DayList& InterstitialsByDay() const { return interstitialsByDay_; }

private:
    friend class Singleton<PlayStatsService>;
    PlayStatsService() = default;
    static int CountForDay(double& firstDaySeconds, DayList& days);

    std::function<void()> videoAdHook_;
    int battleCount_ = 0;
    std::int64_t battleStartSeconds_ = 0;  // 64-bit: second counts pass 2^31 in 2038
    int enemyTotal_ = 0;
    int killCount_ = 0;
    int runCount_ = 0;
    int reloadCount_ = 0;
    int weaponSwitchCount_ = 0;
    int reviveKind_ = 0;
    int weaponInUse_ = -1;
    std::map<int, int> damageByEnemy_;
    int careFailStreak_ = 0;
    int careWinStreak_ = 0;
    int totalVideoAds_ = 0;
    int totalInterstitials_ = 0;
    int todayVideoAds_ = 0;
    int todayInterstitials_ = 0;
    double lastVideoSeconds_ = 0.0;
    double firstVideoDaySeconds_ = 0.0;
    DayList videoAdsByDay_{};
    double firstInterstitialDaySeconds_ = 0.0;
    DayList interstitialsByDay_{};
};

}  // namespace game
