// core/data/level_reward_service.h: gold amounts derived from the level-reward table.
// Row n of the table is level n; look-ups past either end take the nearest row.
#pragma once

#include <functional>

#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace game {

// What the kill reward reads from the player's data; installed by the player data once it exists. Without
// it the reward has no talent or skin bonus.
struct CoinBonusSource {
    std::function<int()> coinBonusLevel;    // the talent level of the coin bonus (attribute-level row)
    std::function<double()> skinCoinBonus;  // the equipped skin's coin bonus
};

class LevelRewardService : public Singleton<LevelRewardService> {
public:
    void Init() {}

    // The row of a level (1-based), clamped to the table; a zero row with a warning when the table is empty.
    [[nodiscard]] LevelRewardConfigRow GetLevelRewardRow(int level) const;
    // First-win gold of the reached level: the base unit of many gold amounts.
    [[nodiscard]] double GetNewLevelReward() const;
    // (talent coin bonus + skin coin bonus + 1) x first-win gold of the selected level, in single precision.
    [[nodiscard]] double GetLevelKillReward() const;
    // The kill reward shared by the battle's planned enemies (the wave count source); 0 with no enemies.
    [[nodiscard]] double GetWaveReward() const;
    [[nodiscard]] double GetWaveReward(int waveCount) const;
    // Half of the wave reward.
    [[nodiscard]] double GetHeadshotBonus() const;

    // Wiring to later services.
    void SetCoinBonusSource(CoinBonusSource source) { coinBonus_ = std::move(source); }
    void SetWaveCountSource(std::function<int()> source) { waveCount_ = std::move(source); }

private:
    friend class Singleton<LevelRewardService>;
    LevelRewardService() = default;

    CoinBonusSource coinBonus_;
    std::function<int()> waveCount_;  // the enemy service's planned enemy count
};

}  // namespace game
