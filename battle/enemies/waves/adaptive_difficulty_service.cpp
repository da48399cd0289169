/*
 * Turns the player's current win or fail streak into factors for enemy HP, fire and hit rate, and
 * decides when an enemy's chosen cover is replaced by open ground. Streaks come from a callable
 * that is asked again on every query, so nothing is cached here and a changed streak counts at
 * once. The factors pass through a mode check and then a capped step. The cover decisions work on
 * the unit's recent cover kinds and shot intervals, and draw from the random stream they are
 * given.
 */
#include "battle/enemies/waves/adaptive_difficulty_service.h"

#include <algorithm>

#include "battle/random/battle_random.h"
#include "core/data/level_progress_service.h"

namespace game {

namespace {

DifficultyStreaks ReadLevelProgress() {
    const LevelProgressService& progress = LevelProgressService::Instance();
    return {.challengingNewest = progress.IsChallengingNewestLevel(),
            .failCount = progress.GetFailCount(),
            .winCount = progress.GetWinCount(),
            .reachedLevel = progress.GetLevel()};
}

bool CoinRoll(engine::Random& rolls) {
    return rolls.Range(0, 100) < 50;
}

}  // namespace

AdaptiveDifficultyService::AdaptiveDifficultyService() : source_(ReadLevelProgress) {}

// An empty function is replaced by the level-progress reader, because calling an empty
// std::function would throw at the first query.
AdaptiveDifficultyService::AdaptiveDifficultyService(std::function<DifficultyStreaks()> source)
    : source_(source ? std::move(source) : std::function<DifficultyStreaks()>(ReadLevelProgress)) {}

// A streak of 4 gives step 3; from 6 on the step stays at 5, which bounds every adjustment.
// Callers compare the streak with its threshold first.
int AdaptiveDifficultyService::StepOf(int streak) {
    return std::min(streak - 1, 5);
}

bool AdaptiveDifficultyService::IsFailMode() const {
    const DifficultyStreaks s = source_();
    return s.challengingNewest && s.failCount >= FailStreakThreshold;
}

bool AdaptiveDifficultyService::IsWinMode() const {
    const DifficultyStreaks s = source_();
    return s.challengingNewest && s.winCount >= WinStreakThreshold;
}

// Wins are looked at first: with any win counted, the result is 1 or 0 and never 2.
int AdaptiveDifficultyService::GetMode() const {
    const DifficultyStreaks s = source_();
    if (s.winCount > 0) return IsWinMode() ? 1 : 0;
    if (s.failCount > 0) return IsFailMode() ? 2 : 0;
    return 0;
}

// At the cap of 5 steps this is 1.05; the fail counterpart bottoms out at 0.85.
float AdaptiveDifficultyService::FireMultiplierWin() const {
    return IsWinMode() ? 1.0f + 0.01f * static_cast<float>(StepOf(source_().winCount)) : 1.0f;
}

float AdaptiveDifficultyService::FireMultiplierFail() const {
    return IsFailMode() ? 1.0f - 0.03f * static_cast<float>(StepOf(source_().failCount)) : 1.0f;
}

float AdaptiveDifficultyService::HpMultiplierWin() const {
    return IsWinMode() ? 1.0f + 0.04f * static_cast<float>(StepOf(source_().winCount)) : 1.0f;
}

float AdaptiveDifficultyService::HpMultiplierFail() const {
    return IsFailMode() ? 1.0f - 0.04f * static_cast<float>(StepOf(source_().failCount)) : 1.0f;
}

// Capped at 1: a rate of 0.95 at step 5 would be 1.05 and comes back as 1.0.
float AdaptiveDifficultyService::HitRateWin(float rate) const {
    if (!IsWinMode()) return rate;
    return std::min(rate + 0.02f * static_cast<float>(StepOf(source_().winCount)), 1.0f);
}

float AdaptiveDifficultyService::HitRateFail(float rate) const {
    if (!IsFailMode()) return rate;
    return rate - 0.03f * static_cast<float>(StepOf(source_().failCount));
}

// The fail branch also serves mode 0, since the fail multiplier is 1 outside fail mode.
float AdaptiveDifficultyService::HpFactor() const {
    return GetMode() == 1 ? HpMultiplierWin() : HpMultiplierFail();
}

float AdaptiveDifficultyService::FireFactor() const {
    return GetMode() == 1 ? FireMultiplierWin() : FireMultiplierFail();
}

float AdaptiveDifficultyService::AdjustHitRate(float rate) const {
    return GetMode() == 1 ? HitRateWin(rate) : HitRateFail(rate);
}

int AdaptiveDifficultyService::DampCoverType(std::span<const CoverKind> history,
                                             std::span<const int> shotIntervals, int kind) const {
    return DampCoverType(history, shotIntervals, kind, BattleRandom::Instance().Stream(RandomStream::Ai));
}

int AdaptiveDifficultyService::DampCoverType(std::span<const CoverKind> history,
                                             std::span<const int> shotIntervals, int kind,
                                             engine::Random& rolls) const {
    // A player on a fail streak keeps the enemy's choice unchanged, and no roll is drawn.
    if (IsFailMode()) return kind;
    // Evaluated in this order so the coin rolls are only drawn when they can matter.
    if (kind != 0 && source_().reachedLevel > 5 && ShouldDropCover(history, shotIntervals, rolls))
        return static_cast<int>(CoverKind::Open);
    return kind;
}

bool AdaptiveDifficultyService::ShouldDropCover(std::span<const CoverKind> history,
                                                std::span<const int> shotIntervals) const {
    return ShouldDropCover(history, shotIntervals, BattleRandom::Instance().Stream(RandomStream::Ai));
}

// Only the newest interval counts. Above 7 drops cover without a roll; 4 to 7 tosses a coin, and a
// lost toss still goes on to the history, which may toss again. With interval 5 and a history of
// Open then covered, the chance is 50% plus half of the rest, 75%.
bool AdaptiveDifficultyService::ShouldDropCover(std::span<const CoverKind> history,
                                                std::span<const int> shotIntervals, engine::Random& rolls) {
    if (!shotIntervals.empty()) {
        const int last = shotIntervals.back();
        if (last > 7) return true;
        if (last >= 4 && CoinRoll(rolls)) return true;
    }
    if (history.empty()) return false;
    if (history.size() == 1) return history.back() != CoverKind::Open && CoinRoll(rolls);
    const bool lastCovered = history[history.size() - 1] != CoverKind::Open;
    const bool previousCovered = history[history.size() - 2] != CoverKind::Open;
    if (lastCovered && previousCovered) return true;
    if (!lastCovered && !previousCovered) return false;
    // Exactly one of the last two was covered here; if it was the older one, the answer is false
    // and no roll is used.
    return lastCovered && CoinRoll(rolls);
}

}  // namespace game
