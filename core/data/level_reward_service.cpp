#include "core/data/level_reward_service.h"

#include <algorithm>

#include "core/data/config_loader.h"
#include "core/data/level_progress_service.h"
#include "engine/core/log.h"

namespace game {

LevelRewardConfigRow LevelRewardService::GetLevelRewardRow(int level) const {
    const auto& rows = ConfigLoader::Instance().LevelRewardRows();
    if (rows.empty()) {
        engine::Log::Warn("rewards: the level-reward table is empty; level {} pays nothing", level);
        return {};
    }
    const int at = std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1);
    return rows[static_cast<std::size_t>(at)];
}

double LevelRewardService::GetNewLevelReward() const {
    return static_cast<double>(GetLevelRewardRow(LevelProgressService::Instance().GetLevel()).FirstWinGold);
}

double LevelRewardService::GetLevelKillReward() const {
    float talent = 0.0f;
    if (coinBonus_.coinBonusLevel) {
        // The talent's row is the one whose level column matches (the first of a level), as the player data
        // keys them, not the row at that position.
        const int level = coinBonus_.coinBonusLevel();
        const auto& rows = ConfigLoader::Instance().AttributeLevelRows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [level](const AttributeLevelConfigRow& r) { return r.Level == level; });
        if (row != rows.end()) {
            talent = static_cast<float>(row->CoinBonus);
        } else {
            engine::Log::Warn("rewards: no attribute-level row for coin-bonus level {}; no talent bonus",
                              level);
        }
    }
    const float skin = coinBonus_.skinCoinBonus ? static_cast<float>(coinBonus_.skinCoinBonus()) : 0.0f;
    const float gold = static_cast<float>(
        GetLevelRewardRow(LevelProgressService::Instance().GetSelectedLevel()).FirstWinGold);
    return static_cast<double>((talent + skin + 1.0f) * gold);
}

double LevelRewardService::GetWaveReward(int waveCount) const {
    // No planned enemies means no kills to share it: 0, never a division by zero.
    if (waveCount <= 0) return 0.0;
    return GetLevelKillReward() / waveCount;
}

double LevelRewardService::GetWaveReward() const {
    return GetWaveReward(waveCount_ ? waveCount_() : 0);
}

double LevelRewardService::GetHeadshotBonus() const {
    return GetWaveReward() / 2.0;
}

}  // namespace game
