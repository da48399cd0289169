// battle/enemies/waves/enemy_wave_plan_service.h: turns a level's enemy row and the damage per second of the
// player's best main gun into the battle's ordered list of planned enemies and the boss HP. An enemy's HP is
// a number of seconds of that gun's fire, drawn from the enemy table's ranges, so the battle scales with the
// gun. Planned at battle start, before the level scene loads; the plan stays readable until the next one.
//
// The arithmetic is single precision on purpose and reproduced exactly: float products and quotients are
// truncated toward zero, and only the size thresholds compare in double. The .cpp is built without FMA
// contraction so that no compiler fuses a product into a sum.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "battle/enemies/waves/planned_enemy_data.h"
#include "core/data/config_rows.h"
#include "core/framework/singleton.h"
#include "engine/time/random.h"

namespace game {

// The current fire interval (seconds between shots) and attack of the player's best main gun.
struct BestMainGun {
    float fireInterval = 0.0f;
    float attack = 0.0f;
};

// Everything a plan depends on besides the row and the random stream. Plan(row) gathers it from the
// services and hooks; tests and tools fill it in directly.
struct WavePlanInputs {
    int dps = 1;               // damage per second of the best main gun (ComputeDps); below 1 plans with 1
    float hpFactor = 1.0f;     // the level's enemy HP factor
    int minCountOverride = 0;  // remote plan length limits of the row's level; 0 = the row's own
    int maxCountOverride = 0;
    int reachedLevel = 1;                       // the player's newest level
    bool tutorialFinished = true;               // the first battle's lesson is done
    std::span<const EnemyConfigRow> enemyRows;  // the enemy table, in table order
};

class EnemyWavePlanService : public Singleton<EnemyWavePlanService> {
public:
    static constexpr int TutorialFirstCount = 2;   // tutorial enemies of round 1
    static constexpr int TutorialSecondCount = 1;  // tutorial enemies of round 2
    static constexpr int kTutorialEnemyId = 28;
    static constexpr int kTutorialUnitKind = 10;

    // Public so tests build their own; the game uses Instance().
    EnemyWavePlanService() = default;

    // Plans the battle of `row` from the services: the level's HP factor and remote counts, the reached
    // level, the tutorial hook, the best-main-gun hook and the battle's plan stream.
    void Plan(const LevelEnemyConfigRow& row);
    // Plans from explicit inputs, drawing from `random`. Replaces the plan and the boss HP.
    void Plan(const LevelEnemyConfigRow& row, const WavePlanInputs& inputs, engine::Random& random);

    // The plan in spawn order (its length is the battle's wave count) and the boss HP (0 = no boss).
    [[nodiscard]] const std::vector<PlannedEnemyData>& GetPlannedEnemies() const { return PlannedEnemies; }
    [[nodiscard]] int GetBossHp() const { return BossHp; }
    // The DPS and total HP the last plan used.
    [[nodiscard]] int GetDps() const { return Dps; }
    [[nodiscard]] int GetTotalHp() const { return TotalHp; }

    // trunc((1 / interval) * attack) in single precision. A non-finite or non-positive interval, a
    // non-finite attack or a result past 100,000,000 gives 0 and one log line: never an undefined cast.
    [[nodiscard]] static int ComputeDps(float fireInterval, float attack);
    // Size from hits, compared in double: <= 1.1 is 1, <= 1.8 is 2, >= 1.9 is 3, and strictly between
    // 1.8 and 1.9 is 1. So a drawn 1.1f counts as above 1.1 and a drawn 1.9f as below 1.9.
    [[nodiscard]] static int GetSize(float hits);

    // Hooks the composition root installs. Without a gun source Plan(row) logs once and plans with DPS 1;
    // without a tutorial source the tutorial counts as finished.
    // The weapon shop gives the best main gun (progression/install): among the unlocked automatic guns
    // (GunConfigRow.Kind 1; unlocked by SaveDataStore::GetWeaponLock, where -1 means the row's
    // InitialLockState), the first in gun-table order whose current ability is the highest, giving its
    // current fire interval (the FireRate attribute) and current attack.
    void SetBestMainGunSource(std::function<BestMainGun()> source) { bestMainGun_ = std::move(source); }
    void SetTutorialFinishedSource(std::function<bool()> source) { tutorialFinished_ = std::move(source); }
    [[nodiscard]] bool IsTutorialFinished() const { return !tutorialFinished_ || tutorialFinished_(); }
    // Whether the last plan is the tutorial plan (the enemy service takes its tutorial road exactly then).
    [[nodiscard]] bool IsTutorialPlan() const { return isTutorialPlan_; }

private:
    void ReadKindCaps();
    void ClampBossHp();
    void ReadEnemyCountLimits(const WavePlanInputs& inputs);
    void PlanTutorial();
    void PlanRounds();
    void PlanRound(int budget, int round);
    void PadToMinimum(int count);
    void SpreadCutHp(long long cutHp);
    [[nodiscard]] float RollExtraHits();
    [[nodiscard]] int PickKind();
    [[nodiscard]] int PickWeightedIndex(std::span<const int> weights);
    [[nodiscard]] bool IsBelowCap(int kind) const;
    [[nodiscard]] int CountOfKind(int kind) const;
    void Append(int kind, int size, int hp, float hits, int round);
    struct HitsRange {
        float lo = 0.0f;
        float hi = 0.0f;
    };
    [[nodiscard]] HitsRange GetHitsRange(int kind, int round);
    [[nodiscard]] HitsRange GetRoundRange(int kind, int column);
    [[nodiscard]] bool IsEasyLevel() const { return Level <= EasyLevelLimit; }
    [[nodiscard]] int HpOf(float hits) const;

    static constexpr int HpShares[3] = {30, 40, 30};  // percent of the total HP for rounds 1, 2 and 3
    static constexpr float MinHits = 0.5f;
    static constexpr int BossMaxRatio = 15;
    static constexpr int EasyLevelLimit = 8;
    static constexpr int EasyLevelMaxEnemies = 5;
    static constexpr int kRoundEntryLimit = 20;
    static constexpr int kKindDraws = 101;

    int TotalHp = 0;
    int Dps = 0;
    LevelEnemyConfigRow LevelEnemyRow;
    std::vector<PlannedEnemyData> PlannedEnemies;
    int BossHp = 0;
    int Level = 0;
    std::map<int, int> KindCaps;
    std::vector<std::pair<int, int>> kindCounts_;  // kind -> entries planned so far
    int NextSerialId = 1;
    int MinEnemyCount = 0;
    int MaxEnemyCount = 0;

    bool isTutorialPlan_ = false;
    std::span<const EnemyConfigRow> enemyRows_;
    engine::Random* random_ = nullptr;  // only during Plan
    bool loggedLongWeights_ = false;
    bool loggedNoKinds_ = false;
    bool loggedShortRange_ = false;
    bool loggedGunSource_ = false;
    std::function<BestMainGun()> bestMainGun_;
    std::function<bool()> tutorialFinished_;
};

}  // namespace game
