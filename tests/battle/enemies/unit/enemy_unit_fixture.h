// tests/battle/enemies/unit/enemy_unit_fixture.h: a headless runtime on the stepped 1/60 s clock with a
// small test area (2 player covers, 4 enemy covers of kinds Open and ExposedShooting / LowCover and
// HighCover, 2 spawn points, 2 obstacles), a host that records what the units ask of the battle, and
// builders for riflemen, bullets and bombs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "core/framework/fsm_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/time/random.h"

namespace enemy_test {

// The sum of many such steps carries rounding error, so logged times are better compared with a
// tolerance than for equality. Sixty ticks make about one second.
constexpr float kDt = 1.0f / 60.0f;

// One recorded request. The what string is the key that Count and First match exactly, and the
// meaning of value and text depends on it.
struct Call {
    std::string what;
    double time = 0.0;
    // Whole numbers only: callers with a float cast it first, which drops the fraction.
    int value = 0;
    std::string text;
    double number = 0.0;  // a notification's reward
};

// The player as the enemies see it, with answers that a test sets through the public fields. The
// log may be null, which turns recording off, but once it is set the clock pointer must be set
// too.
class TestPlayer final : public game::IEnemyPlayerSide {
public:
    engine::Transform* hitPoint = nullptr;
    game::PlayerCoverPoint* cover = nullptr;
    bool exposed = false;
    bool acceptDamage = true;
    std::vector<Call>* log = nullptr;
    const double* now = nullptr;
    // Additions minus removals over all cover points together. Back at 0 means the calls balanced
    // in number, not that each point was matched with its own removal.
    int threats = 0;

    engine::Transform* GetHitPoint() override { return hitPoint; }
    bool TakeDamage(int attack, std::string_view enemyId, bool, bool) override;
    void AddCoverThreat(game::PlayerCoverPoint&, game::EnemyUnit&) override { ++threats; }
    void RemoveCoverThreat(game::PlayerCoverPoint&, game::EnemyUnit&) override { --threats; }
    bool IsExposed() override { return exposed; }
    // Reports the hit point, not the player's root, so in the fixture this is (0, 1.2, 0) rather
    // than the ground position.
    glm::vec3 Position() override { return hitPoint != nullptr ? hitPoint->Position() : glm::vec3(0.0f); }
    game::PlayerCoverPoint* CurrentCoverPoint() override { return cover; }
};

// Answers the units' service calls from plain fields and logs the ones that would have an outside
// effect. Unlike in the test player, the log and clock pointers are used without a null check, so
// both must be set before the first call.
class TestServices final : public game::IEnemyBattleServices {
public:
    std::vector<Call>* log = nullptr;
    const double* now = nullptr;
    float runMin = 0.1f;
    float runMax = 0.2f;
    bool bloodOff = false;
    // Replaces the rate passed in, so with the default of 1 the 0.5 from the host's enemy config
    // has no influence on the adjusted result.
    float hitRate = 1.0f;  // what AdjustHitRate returns
    bool dropCover = false;
    // Zero is a real override, since the test is for zero or more; only negative values let the
    // incoming kind through.
    int dampTo = -1;  // -1 keeps the kind

    // The common path for the logging methods here; it stamps the entry with the current test
    // time.
    void Add(std::string what, int value = 0, std::string text = {});
    void ShowDamageNumber(int value, const glm::vec3&, bool, bool) override { Add("number", value); }
    void ShowEnemyBar(engine::Transform&, int current, int) override { Add("bar", current); }
    void RecycleEnemyBar(engine::Transform&) override { Add("bar-off"); }
    void ShowAttackWarning(engine::Transform&, float seconds, game::EnemyAttackKind) override {
        // Truncates to whole seconds: a warning of 0.8 s is logged as 0 and one of 1.5 s as 1.
        Add("warning", static_cast<int>(seconds));
    }
    void RecycleAttackWarning(engine::Transform&) override { Add("warning-off"); }
    float AdjustHitRate(float) override { return hitRate; }
    int DampCoverType(std::span<const game::CoverKind>, std::span<const int>, int kind) override {
        return dampTo >= 0 ? dampTo : kind;
    }
    bool ShouldDropCover(std::span<const game::CoverKind>, std::span<const int>) override {
        return dropCover;
    }
    float GetEnemyRunMin() override { return runMin; }
    float GetEnemyRunMax() override { return runMax; }
    bool IsBloodOpen() override { return bloodOff; }
    double GetWaveReward() override { return 10.0; }
    double GetHeadshotBonus() override { return 5.0; }
    void AddDamage(int, int damage) override { Add("stat-damage", damage); }
    void PlaySound(std::string_view name) override { Add("sound", 0, std::string(name)); }
    void StopSound(std::string_view name) override { Add("stop-sound", 0, std::string(name)); }
    void MediumImpactFor(int ms) override { Add("buzz", ms); }
    void AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) override;
    void Notify(std::string_view name, const game::BodyValue& body) override;
    void HitObstacle(std::string_view id, float damage) override {
        // The damage loses its fraction here, so 2.5 is logged as 2.
        Add("obstacle", static_cast<int>(damage), std::string(id));
    }
    std::string NearestObstacleId(const glm::vec3&) override { return "nearest"; }
    game::EnemyCoverPoint* lookPoint = nullptr;  // the scene's patrol look point
    game::EnemyCoverPoint* GetNearestPatrolHidePoint(game::EnemyPositionKind, const glm::vec3&) override {
        // The same point is returned for any position kind and place; null, the default, stands
        // for no look point.
        return lookPoint;
    }
    // Reads the clock that also stamps the log, so battle time seen by a unit and logged times
    // agree exactly.
    double BattleSeconds() override { return *now; }
};

// The battle side that units are attached to. It keeps the cover assignments, the bullet pool and
// the list of living units, and passes most notifications to its services for logging.
class TestHost final : public game::IEnemyUnitHost {
public:
    TestPlayer player;
    TestServices services;
    game::FsmManager* manager = nullptr;
    // Holds an entry only for units that have a cover. The points listed here should have
    // isOccupied set.
    std::map<std::string, game::EnemyCoverPoint*> covers;  // unit id -> point
    std::vector<game::EnemyCoverPoint*> points;            // the area's points
    std::vector<engine::GameObject*> bullets;              // the pool
    // FindNearestEnemy searches only this list. MakeUnit adds to it and OnEnemyDeath removes from
    // it, so a unit built by hand must be added to be found.
    std::vector<game::EnemyUnit*> living;
    bool playerHasShot = false;
    // Counts calls to MoveToNextCover, including those that found no free point; reroutes counts
    // the subset made while the unit was rerouting.
    int moves = 0;
    int bulletsTaken = 0;
    int reroutes = 0;
    std::vector<Call>* log = nullptr;
    const double* now = nullptr;

    game::IEnemyPlayerSide& Player() override { return player; }
    game::IEnemyBattleServices& Services() override { return services; }
    game::FsmManager* EnemyFsmManager() override { return manager; }
    game::EnemyConfigRow GetEnemyConfig(int enemyId) override;
    game::EnemyBullet* GetBullet() override;
    // Each effect getter also logs its key, so Count("blood") gives the number of requests
    // although one object serves them all.
    engine::GameObject* GetHitBloodEffect() override { return Effect("blood"); }
    engine::GameObject* GetHeadBloodEffect() override { return Effect("head-blood"); }
    engine::GameObject* GetBigBloodEffect() override { return Effect("big-blood"); }
    engine::GameObject* GetObstacleHitEffect() override { return Effect("sparks"); }
    // Flags are logged as 1 or 0 in the entry's value, so a test has to look at the value and not
    // just count entries.
    void SetCanThrowBomb(bool can) override { services.Add("can-throw", can ? 1 : 0); }
    void HideBombWarning() override { services.Add("hide-bomb-warning"); }
    engine::GameObject* Effect(const std::string& what);
    std::map<std::string, engine::GameObject*> effects;
    void OnEnemyDeath(game::EnemyUnit& unit) override;
    void PlayKillCombo(bool isHead) override { services.Add("combo", isHead ? 1 : 0); }
    void AddHeadKill() override { services.Add("head-kill"); }
    void NotifyMedics() override { services.Add("medics"); }
    void MoveToNextCover(game::EnemyUnit& unit) override;
    game::EnemyCoverPoint* GetCoverOfUnit(std::string_view unitId) override;
    game::EnemyUnit* FindNearestEnemy(game::EnemyUnit& unit, float range) override;
    bool PlayerHasShot() override { return playerHasShot; }
};

// GoogleTest builds a new fixture object for each test, so the log, clock, pool and area start
// fresh. Host, player and services hold the addresses of its members, so they are valid only as
// long as the fixture lives.
class EnemyFixture : public ::testing::Test {
protected:
    EnemyFixture();
    ~EnemyFixture() override;

    // One frame: the enemy machines, then the world (timers, physics, bullets), as the game's loop does.
    void Tick(int frames = 1);
    // Ticks until pred holds (or cap frames); the frames spent.
    int TickUntil(const std::function<bool()>& pred, int cap = 2000);
    // A rifleman (70 HP unless told) standing at position, set up and idle; on the cover point if given.
    game::EnemyUnit& MakeUnit(glm::vec3 position, int hp = 70, game::EnemyCoverPoint* cover = nullptr);
    // Reseeds the battle streams with the first run seed whose AI stream's next draws satisfy pred.
    void SeedAiWhere(const std::function<bool(engine::Random&)>& pred);
    [[nodiscard]] int Count(const std::string& what) const;
    [[nodiscard]] const Call* First(const std::string& what) const;

    // Declared first so that it is built before the other members and destroyed after them.
    std::unique_ptr<engine::Runtime> runtime_;
    game::FsmManager manager_;
    TestHost host_;
    // Entries are appended in call order and nothing here clears them, so counts cover the whole
    // test, including what was logged while units were being set up.
    std::vector<Call> log_;
    double now_ = 0.0;
    // The test area.
    std::vector<game::EnemyCoverPoint*> enemyCovers_;  // Open, ExposedShooting, LowCover, HighCover
    // Non-owning, like the other area pointers: the objects belong to the runtime's world and go
    // with it. Index 0 is the player's current cover at the start.
    std::vector<game::PlayerCoverPoint*> playerCovers_;
    // Index i is the wall in front of player cover i.
    std::vector<engine::GameObject*> obstacles_;
    engine::GameObject* player_ = nullptr;
};

}  // namespace enemy_test
