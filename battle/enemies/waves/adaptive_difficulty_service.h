// battle/enemies/waves/adaptive_difficulty_service.h: eases the enemies for a player who keeps losing the
// newest level and hardens them for one who keeps winning it. Holds no state: it reads the streaks and the
// newest-level flag the level progress service keeps, and answers with factors and adjusted rates.
// Replaying an older level never triggers either mode.
#pragma once

#include <functional>
#include <span>

#include "battle/enemies/waves/cover_kind.h"
#include "core/framework/singleton.h"
#include "engine/time/random.h"

namespace game {

// What the modes are decided from.
struct DifficultyStreaks {
    bool challengingNewest = false;  // the battle is on the newest level
    int failCount = 0;               // consecutive losses on it
    int winCount = 0;                // consecutive wins on it
    int reachedLevel = 1;            // the newest level
};

class AdaptiveDifficultyService : public Singleton<AdaptiveDifficultyService> {
public:
    static constexpr int FailStreakThreshold = 2;  // fail count from which fail mode applies
    static constexpr int WinStreakThreshold = 3;   // win count from which win mode applies

    // Reads LevelProgressService.
    AdaptiveDifficultyService();
    // Reads `source` instead (tests, tools).
    explicit AdaptiveDifficultyService(std::function<DifficultyStreaks()> source);

    [[nodiscard]] bool IsFailMode() const;
    [[nodiscard]] bool IsWinMode() const;
    // 1 in win mode, 2 in fail mode, else 0. A win streak below the threshold gives 0 even with an old
    // fail count, and callers then use the fail variants, which are neutral outside fail mode.
    [[nodiscard]] int GetMode() const;

    // The mode's step is min(n - 1, 5) for a streak of n. Outside its mode each factor is 1 and each
    // rate unchanged. Single precision.
    [[nodiscard]] float FireMultiplierWin() const;      // 1 + 0.01 step
    [[nodiscard]] float FireMultiplierFail() const;     // 1 - 0.03 step
    [[nodiscard]] float HpMultiplierWin() const;        // 1 + 0.04 step
    [[nodiscard]] float HpMultiplierFail() const;       // 1 - 0.04 step
    [[nodiscard]] float HitRateWin(float rate) const;   // min(rate + 0.02 step, 1)
    [[nodiscard]] float HitRateFail(float rate) const;  // rate - 0.03 step, no lower bound

    // The variant the callers pick: the win one when GetMode() is 1, else the fail one.
    [[nodiscard]] float HpFactor() const;
    [[nodiscard]] float FireFactor() const;
    [[nodiscard]] float AdjustHitRate(float rate) const;

    // The cover kind a unit arriving at a point of `kind` acts on: Open (attack at once) instead of a
    // crouching kind when, outside fail mode and above reached level 5, ShouldDropCover says so.
    [[nodiscard]] int DampCoverType(std::span<const CoverKind> history, std::span<const int> shotIntervals,
                                    int kind) const;
    [[nodiscard]] int DampCoverType(std::span<const CoverKind> history, std::span<const int> shotIntervals,
                                    int kind, engine::Random& rolls) const;
    // Whether a unit that has been shooting from cover for long, or keeps hiding, should come out. Each
    // coin roll is an integer draw in [0, 100) below 50, from the battle's AI stream unless given.
    [[nodiscard]] bool ShouldDropCover(std::span<const CoverKind> history,
                                       std::span<const int> shotIntervals) const;
    [[nodiscard]] static bool ShouldDropCover(std::span<const CoverKind> history,
                                              std::span<const int> shotIntervals, engine::Random& rolls);

private:
    [[nodiscard]] static int StepOf(int streak);

    std::function<DifficultyStreaks()> source_;
};

}  // namespace game
