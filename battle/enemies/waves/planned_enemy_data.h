// battle/enemies/waves/planned_enemy_data.h: one enemy of the battle's wave plan.
#pragma once

namespace game {

struct PlannedEnemyData {
    int SerialId = 0;        // running number within the plan, from 1
    int EnemyId = 0;         // enemy row id = UnitKind * 3 - 3 + Size
    int UnitKind = 0;        // enemy kind of the enemy table
    int Size = 1;            // 1, 2 or 3
    int Hp = 0;              // before the unit's difficulty factor
    float Hits = 0.0f;       // Hp in seconds of the best main gun's fire
    int Round = 1;           // 1, 2 or 3 for the HP rounds, 4 for padding entries
    float AddedHits = 0.0f;  // extra hits given when an over-long plan was cut

    PlannedEnemyData() = default;
    PlannedEnemyData(int serialId, int enemyId, int unitKind, int size, int hp, float hits, int round)
        : SerialId(serialId),
          EnemyId(enemyId),
          UnitKind(unitKind),
          Size(size),
          Hp(hp),
          Hits(hits),
          Round(round) {}

    // Takes a share of the HP cut from the end of the plan.
    void AddHp(int hp, float hits) {
        AddedHits = hits;
        Hp += hp;
        Hits += hits;
    }
    void AddHits(float value) { Hits += value; }

    [[nodiscard]] int GetEnemyId() const { return EnemyId; }
    [[nodiscard]] int GetUnitKind() const { return UnitKind; }
    [[nodiscard]] int GetSize() const { return Size; }
    [[nodiscard]] int GetHp() const { return Hp; }
    [[nodiscard]] float GetHits() const { return Hits; }

    friend bool operator==(const PlannedEnemyData&, const PlannedEnemyData&) = default;
};

}  // namespace game
