// battle/enemies/waves/enemy_unit_data.h: the per-unit runtime record behind an enemy unit: its table row,
// HP and hit counters, and its damage after the level's and the adaptive difficulty's factors. Created once
// with its unit and reused with it.
#pragma once

#include "core/data/config_rows.h"

namespace game {

class EnemyUnitData {
public:
    EnemyConfigRow Config;  // copy of the unit's row, taken at each unit Init
    float CurrentHp = 0.0f;
    float MaxHp = 0.0f;
    bool IsDead = false;  // set by the death, cleared by the unit's Init
    int DeathHits = 0;    // hits on the body from the killing one on
    int TotalHits = 0;    // hits taken while alive

    // HP = the difficulty's HP factor x hp (float, never rounded); both hit counters 0. The death flag is
    // left to the unit.
    void Init(int hp);
    void Init(int hp, float hpFactor);

    // Row value x the level's attack factor x the difficulty's fire factor, formed in double and
    // truncated toward zero; a non-finite product gives 0.
    [[nodiscard]] int GetAttackDamage() const;
    [[nodiscard]] int GetBossMissileDamage() const;
    [[nodiscard]] int GetBossGunDamage() const;
    [[nodiscard]] static int DamageProduct(double rowValue, float levelFactor, float fireFactor);
    [[nodiscard]] float GetSkillValue() const { return static_cast<float>(Config.SkillValue); }

    void AddDeathHit() { ++DeathHits; }
    void AddHit() { ++TotalHits; }
    void ReduceHp(float amount) { CurrentHp -= amount; }
    // Nothing at full HP (even for a negative amount); else clamped to [0, max].
    void AddHp(float amount);
    [[nodiscard]] bool CanBeHealed() const { return CurrentHp < MaxHp; }
    [[nodiscard]] int GetDeathHits() const { return DeathHits; }
    [[nodiscard]] int GetTotalHits() const { return TotalHits; }

private:
    [[nodiscard]] static int Damage(double rowValue);
};

}  // namespace game
