/*
 * Keeps the day's missions in one list and moves each record from open to done to claimed. Init
 * fills the list from the save or the mission table and must run before steps can count. Game
 * events come in through AddMissionCount, which finishes a mission at its target; finishing also
 * feeds the all-done mission. PayReward is the step that sends currency, and ResetMissions opens
 * the whole list again. Toasts, rewards and panel refreshes go out as facade notifications, whose
 * handlers may call back in, so state is changed before they are sent.
 */
#include "meta/missions/daily_mission_service.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/data/config_loader.h"
#include "core/data/daily_reset_service.h"
#include "core/data/date_service.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_reward_service.h"
#include "core/data/localized_texts.h"
#include "core/data/wall_clock.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/core/log.h"
#include "meta/common/text_format.h"
#include "meta/missions/mission_notifications.h"

namespace game {

namespace {

constexpr float kTipSeconds = 2.0f;

bool IsOnMainScreen() {
    return GlobalState::GameState == AppNotification::GameMain ||
           GlobalState::GameState == AppNotification::GameSignIn;
}

// Clamps before the cast, because converting a double outside the int range is undefined: 3e9
// becomes 2147483647 and 2.9 becomes 2. NaN and both infinities give 0.
std::int32_t TruncToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

}  // namespace

// The range tests come before the cast for the same reason as in TruncToInt32, but an infinite
// product saturates here instead of giving 0.
std::int64_t DailyMissionService::GoldFor(const MissionConfigRow& row) {
    const double gold = row.GoldReward * LevelRewardService::Instance().GetNewLevelReward();
    if (std::isnan(gold)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates instead of overflowing.
    constexpr double kLimit = 9223372036854775808.0;
    if (gold >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (gold <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(gold));
}

// Records keep the order of the table rows, and AddMissionCount and ResetMissions rely on that
// order.
void DailyMissionService::BuildFromTable() {
    missions_.clear();
    for (const MissionConfigRow& row : ConfigLoader::Instance().MissionRows()) {
        missions_.push_back(DailyMissionData{.id = row.MissionId,
                                             .status = 0,
                                             .gold = GoldFor(row),
                                             .diamonds = TruncToInt32(row.DiamondReward),
                                             .final = row.LastMission,
                                             .count = 0,
                                             .target = row.TargetCount,
                                             .tip = 0});
    }
}

// Ids must run 1, 2, 3 and so on, since AddMissionCount finds the mission of kind 3 at index 2
// without searching.
bool DailyMissionService::MatchesTable(const std::vector<DailyMissionData>& missions) const {
    const std::vector<MissionConfigRow>& rows = ConfigLoader::Instance().MissionRows();
    // Without a mission table (it failed to load) the saved list is kept as long as its ids are in order,
    // rather than lost to an empty rebuild.
    if (!rows.empty() && missions.size() != rows.size()) return false;
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (missions[i].id != static_cast<std::int32_t>(i + 1)) return false;  // addressed by position
    return true;
}

void DailyMissionService::Init(const SaveDataStore& store) {
    const std::string text = store.Get(save_keys::kDailyMissions);
    if (text.empty()) {
        BuildFromTable();
        return;
    }
    std::optional<std::vector<DailyMissionData>> parsed = ParseMissionList(text);
    if (!parsed || !MatchesTable(*parsed)) {
        engine::Log::Warn(
            "missions: saved \"{}\" is \"{}\", not {} records with ids 1..{} in order; rebuilt "
            "from the mission table",
            save_keys::kDailyMissions.key, ExcerptForLog(text), ConfigLoader::Instance().MissionRows().size(),
            ConfigLoader::Instance().MissionRows().size());
        BuildFromTable();
        return;
    }
    missions_ = std::move(*parsed);
}

void DailyMissionService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kDailyMissions, FormatMissionList(missions_));
}

// With a target of 3 and a count of 2, this step makes the count 3 and finishes the mission. Once
// it is done, further steps return at the status test, so the count stays where it was.
void DailyMissionService::AddMissionCount(MissionKind kind) {
    if (!FeatureUnlockService::Instance().IsMissionOpen()) return;
    const int position = static_cast<int>(kind) - 1;
    if (position < 0 || position >= static_cast<int>(missions_.size())) return;
    DailyMissionData& mission = missions_[static_cast<std::size_t>(position)];
    if (mission.status != static_cast<std::int32_t>(MissionStatus::Open)) return;
    if (mission.count < std::numeric_limits<std::int32_t>::max()) ++mission.count;
    if (mission.count >= mission.target) FinishMission(static_cast<int>(kind));
}

void DailyMissionService::FinishMission(int id) {
    constexpr auto kOpen = static_cast<std::int32_t>(MissionStatus::Open);
    constexpr auto kDone = static_cast<std::int32_t>(MissionStatus::Done);
    int finalPosition = -1;
    // By position: a step of the all-done mission may finish it inside this walk, and the list never
    // changes size, so positions stay valid where references might not read what the nested call wrote.
    for (std::size_t i = 0; i < missions_.size(); ++i) {
        if (missions_[i].id == id && missions_[i].status == kOpen) {
            // The status must change before the step below. When the all-done mission itself is
            // finished here, the nested AddMissionCount then finds it no longer open and returns,
            // which ends the recursion.
            missions_[i].status = kDone;
            AddMissionCount(MissionKind::AllMissionsDone);
            // Away from the main screen the record's tip stays 0, so a later ShowFinishedTips call
            // still announces it.
            if (IsOnMainScreen()) ShowFinishedTips();
        }
        if (missions_[i].final == 1) finalPosition = static_cast<int>(i);
    }
    if (finalPosition < 0) return;
    // One ordinary mission still open is enough to stop; claimed ones count as finished.
    for (const DailyMissionData& m : missions_)
        if (m.final == 0 && m.status == kOpen) return;
    // Only an open all-done mission becomes done: a claimed one must never be paid a second time.
    DailyMissionData& last = missions_[static_cast<std::size_t>(finalPosition)];
    if (last.status == kOpen) last.status = kDone;
}

bool DailyMissionService::IsMissionDone(int id) const {
    for (const DailyMissionData& m : missions_)
        if (m.id == id) return m.status == static_cast<std::int32_t>(MissionStatus::Done);
    return false;
}

bool DailyMissionService::HasDoneMissions() const {
    for (const DailyMissionData& m : missions_)
        if (m.status == static_cast<std::int32_t>(MissionStatus::Done)) return true;
    return false;
}

bool DailyMissionService::MarkClaimed(int id) {
    for (DailyMissionData& m : missions_) {
        if (m.id != id) continue;
        if (m.status != static_cast<std::int32_t>(MissionStatus::Done)) return false;
        m.status = static_cast<std::int32_t>(MissionStatus::Claimed);
        return true;
    }
    return false;
}

bool DailyMissionService::PayReward(int id, int multiplier, const glm::vec3& worldPosition) {
    const DailyMissionData* mission = nullptr;
    for (const DailyMissionData& m : missions_) {
        if (m.id == id) {
            mission = &m;
            break;
        }
    }
    if (mission == nullptr || mission->status != static_cast<std::int32_t>(MissionStatus::Done)) return false;
    // The reward is copied out first, so nothing below reads through the pointer once notification
    // handlers have run.
    const std::int64_t gold = mission->gold;
    const std::int32_t diamonds = mission->diamonds;
    MarkClaimed(id);  // before sending, so a nested repeat finds it claimed
    Facade& facade = Facade::Instance();
    // Gold decides the currency: 500 gold with multiplier 3 sends 1500.0, and the diamonds are
    // looked at when gold is 0.
    if (gold != 0) {
        facade.SendNotification(AppNotification::GoldGainAnim,
                                BodyArray{static_cast<double>(gold) * multiplier, worldPosition,
                                          std::string(MissionNotification::kGoldSource)});
    } else {
        facade.SendNotification(AppNotification::DiamondGainAnim,
                                BodyArray{TruncToInt32(static_cast<double>(diamonds) * multiplier),
                                          worldPosition, std::string(MissionNotification::kDiamondSource)});
    }
    // Sent after the status change, so the panel draws the row as claimed.
    facade.SendNotification(MissionNotification::DailyMissionRefresh);
    return true;
}

void DailyMissionService::ShowFinishedTips() {
    for (std::size_t i = 0; i < missions_.size(); ++i) {
        DailyMissionData& m = missions_[i];
        if (m.tip != 0 || m.status != static_cast<std::int32_t>(MissionStatus::Done)) continue;
        // Set before the toast is sent, so a nested call skips this record.
        m.tip = 1;
        const std::vector<std::string>& names = LocalizedTexts::MissionNames;
        // Names are matched by list position. A missing one leaves the name empty, and the toast
        // is still sent.
        const std::string name = i < names.size() ? FormatText(names[i], std::to_string(m.target)) : "";
        Facade::Instance().SendNotification(
            UiNotification::ToastShow, BodyArray{FormatText(LocalizedTexts::MissionDone, name), kTipSeconds});
    }
}

// Id, target, diamonds and the final flag stay as they were. A record without a table row also
// keeps its old gold.
void DailyMissionService::ResetMissions() {
    const std::vector<MissionConfigRow>& rows = ConfigLoader::Instance().MissionRows();
    for (std::size_t i = 0; i < missions_.size(); ++i) {
        DailyMissionData& m = missions_[i];
        m.status = static_cast<std::int32_t>(MissionStatus::Open);
        m.count = 0;
        m.tip = 0;
        if (i < rows.size()) m.gold = GoldFor(rows[i]);
    }
}

int DailyMissionService::GetSecondsToReset() const {
    const std::int64_t nowMs = WallClockNowMs();
    // Rounds down for times before 1970 too: -1 ms gives second -1, where plain division would
    // give 0.
    const std::time_t now = static_cast<std::time_t>(nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime reset{.year = local.tm_year + 1900,
                   .month = local.tm_mon + 1,
                   .day = local.tm_mday,
                   .hour = DailyResetService::ResetHour};
    // The reset hour itself already belongs to the next day. With the reset at 05:00, 04:59:30
    // gives 30 seconds, and 05:00:00 gives 86400 on a day without a clock change.
    if (local.tm_hour >= DailyResetService::ResetHour) reset = DateService::AddDays(reset, 1);
    return static_cast<int>((DailyResetService::ToEpochMs(reset) - nowMs) / 1000);
}

}  // namespace game
