/*
 * Tracks how far the player has got and whether a battle's result counts as progress. SelectLevel
 * records the choice before the battle; afterwards AdvanceLevel may unlock the next level and
 * RecordResult updates the streaks. reachedLevel_ may run past the level table, while GetLevel
 * gives it capped to the row count.
 */
#include "core/data/level_progress_service.h"

#include <algorithm>

#include "core/data/config_loader.h"
#include "core/data/level_config_service.h"
#include "core/data/play_stats_service.h"
#include "engine/core/log.h"

namespace game {

void LevelProgressService::Load(const SaveDataStore& store) {
    reachedLevel_ = store.GetLevelId();  // never below 1: the store clamps it, with a warning
    failCount_ = std::max(0, store.GetFailCount());
    winCount_ = std::max(0, store.GetWinCount());
}

void LevelProgressService::Save(SaveDataStore& store) const {
    store.SetLevelId(reachedLevel_);
    store.SetFailCount(failCount_);
    store.SetWinCount(winCount_);
}

int LevelProgressService::GetLevel() const {
    const int rows = static_cast<int>(ConfigLoader::Instance().LevelRows().size());
    if (rows <= 0) return std::max(1, reachedLevel_);
    return std::clamp(reachedLevel_, 1, rows);
}

void LevelProgressService::SelectLevel(int level) {
    selectedLevel_ = level;
    // Only raises the flag; choosing an older level leaves it as it was.
    if (level == reachedLevel_ || level == GetLevel()) challengingNewest_ = true;
}

void LevelProgressService::AdvanceLevel() {
    // The second case covers a player past the table: with 50 rows, reached 53 and selected 50, a
    // win still counts and reached becomes 54.
    const bool newest =
        reachedLevel_ == selectedLevel_ || (selectedLevel_ == GetLevel() && reachedLevel_ > selectedLevel_);
    if (!newest) return;  // a won replay of an older level changes nothing
    reachedLevel_ = std::max(reachedLevel_, selectedLevel_) + 1;
    LevelConfigService::Instance().ResetLateRowOffset();
}

void LevelProgressService::RecordResult(bool won) {
    if (!challengingNewest_) return;
    PlayStatsService& stats = PlayStatsService::Instance();
    if (won) {
        failCount_ = 0;
        ++winCount_;
        stats.UpdateFailStreak(false);
        // The opposite streak is ended on each counted result, but this one grows only if the mode
        // check is set and agrees.
        if (isWinMode_ && isWinMode_()) stats.UpdateWinStreak(true);
    } else {
        ++failCount_;
        winCount_ = 0;
        stats.UpdateWinStreak(false);
        if (isFailMode_ && isFailMode_()) stats.UpdateFailStreak(true);
        if (failCount_ > 1 && repeatedLoss_) repeatedLoss_();
        // TODO: the pity counter and the trial count come with the talent and trial services.
    }
}

}  // namespace game
