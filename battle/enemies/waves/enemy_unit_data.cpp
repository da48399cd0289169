/*
 * Turns a table row's HP and damage values into a unit's own figures, using the level's and the
 * adaptive difficulty's factors. HP is scaled once, in Init, while damage is worked out again on
 * each call and so follows the factors of that moment.
 */
#include "battle/enemies/waves/enemy_unit_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/enemies/waves/adaptive_difficulty_service.h"
#include "core/data/level_config_service.h"

namespace game {

void EnemyUnitData::Init(int hp) {
    Init(hp, AdaptiveDifficultyService::Instance().HpFactor());
}

void EnemyUnitData::Init(int hp, float hpFactor) {
    CurrentHp = MaxHp = hpFactor * static_cast<float>(hp);
    DeathHits = 0;
    TotalHits = 0;
}

int EnemyUnitData::DamageProduct(double rowValue, float levelFactor, float fireFactor) {
    const double product = rowValue * static_cast<double>(levelFactor) * static_cast<double>(fireFactor);
    // Tested before the clamp, which would let NaN through to an undefined cast. A row value of 10
    // with factors 1 and 0.97 gives 9.7, returned as 9.
    if (!std::isfinite(product)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(product, -kMax, kMax));  // the cast truncates toward zero
}

int EnemyUnitData::Damage(double rowValue) {
    return DamageProduct(rowValue, LevelConfigService::Instance().GetAttackFactor(),
                         AdaptiveDifficultyService::Instance().FireFactor());
}

int EnemyUnitData::GetAttackDamage() const {
    return Damage(Config.Attack);
}
int EnemyUnitData::GetBossMissileDamage() const {
    return Damage(Config.BossMissileDamage);
}
int EnemyUnitData::GetBossGunDamage() const {
    return Damage(Config.BossGunDamage);
}

void EnemyUnitData::AddHp(float amount) {
    if (CurrentHp >= MaxHp) return;
    CurrentHp = std::clamp(CurrentHp + amount, 0.0f, MaxHp);
}

}  // namespace game
