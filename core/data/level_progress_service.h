// core/data/level_progress_service.h: the newest unlocked level, the level chosen for battle, and the win and
// fail streaks on the newest level. Saved through SaveDataStore ("YouXi_Pass_ID", "GameToFailCount",
// "GameToWinCount").
#pragma once

#include <functional>
#include <utility>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

class LevelProgressService : public Singleton<LevelProgressService> {
public:
    // Saved state. A reached level below 1 in the save is logged and read as 1.
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // The reached level, capped at the number of level-table rows (at least 1).
    [[nodiscard]] int GetLevel() const;
    // Chooses the level of the coming battle; choosing the newest level (the capped reached level too, so
    // a player past the end of the table still counts as on the newest level) sets the newest-level flag.
    void SelectLevel(int level);
    [[nodiscard]] int GetSelectedLevel() const { return selectedLevel_; }
    [[nodiscard]] bool IsChallengingNewestLevel() const { return challengingNewest_; }
    void SetChallengingNewestLevel(bool value) { challengingNewest_ = value; }
    [[nodiscard]] int GetWinCount() const { return winCount_; }
    [[nodiscard]] int GetFailCount() const { return failCount_; }
    [[nodiscard]] int GetReachedLevel() const { return reachedLevel_; }

    // After a won battle: a win on the newest level unlocks the next one and lets a late row be drawn again.
    void AdvanceLevel();
    // The streaks, only while the newest level is being challenged.
    void RecordResult(bool won);
    // Developer panel.
    void SetReachedLevel(int level) { reachedLevel_ = level; }
    // The adaptive difficulty's modes (it lives above core/); unset: neither mode, so no streak is counted.
    void SetModeChecks(std::function<bool()> isWinMode, std::function<bool()> isFailMode) {
        isWinMode_ = std::move(isWinMode);
        isFailMode_ = std::move(isFailMode);
    }

    // Runs when a loss on the newest level makes the fail count 2 or more (the battle hints' run-hint reset).
    void SetRepeatedLossHook(std::function<void()> hook) { repeatedLoss_ = std::move(hook); }

private:
    friend class Singleton<LevelProgressService>;
    LevelProgressService() = default;

    int reachedLevel_ = 1;
    int selectedLevel_ = 0;
    bool challengingNewest_ = false;
    int failCount_ = 0;
    int winCount_ = 0;
    std::function<bool()> isWinMode_;
    std::function<bool()> isFailMode_;
    std::function<void()> repeatedLoss_;
};

}  // namespace game
