// tests/battle/enemies/service/enemy_service_fixture.h: a headless runtime with a flat test area (enemy
// covers and spawn points of kinds 1 and 3), small enemy and level tables, a plan of a chosen length, the
// service's loads answered from memory and plain stand-in units, and a recorder of the HUD notifications.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/service/enemy_service.h"
#include "core/framework/body_value.h"
#include "engine/runtime/runtime.h"

namespace enemy_service_test {

// A unit with no body: it records what the service asks of it.
class StandInUnit final : public game::IPooledEnemy {
public:
    explicit StandInUnit(engine::GameObject& object);

    engine::GameObject& Object() override { return object_.Get() != nullptr ? *object_.Get() : fallback_(); }
    [[nodiscard]] const std::string& UnitId() const override { return id_; }
    [[nodiscard]] bool IsDead() const override { return dead; }
    [[nodiscard]] game::EnemyPositionKind PositionKind() const override { return kind; }
    void Init(int enemyId, int positionKind, int serialNumber, int hp) override;
    void SetDissolve(float value) override;
    [[nodiscard]] float Dissolve() const override { return dissolve; }
    void ShowShadow(bool on) override { shadow = on; }
    void SetNavAgentEnabled(bool on) override { agentOn = on; }
    void SetNavAgentStopped(bool stopped) override { agentStopped = stopped; }
    void AddCoverType(game::CoverKind k) override { coverHistory.push_back(k); }
    void StartPatrol() override { ++patrols; }
    void ChangeState(game::ServiceUnitState state) override { states.push_back(static_cast<int>(state)); }
    void LookAt(const glm::vec3&) override {}
    void SetPatrolLookPoint(game::EnemyCoverPoint* point) override { patrolPoint = point; }
    [[nodiscard]] engine::Timer& MoveWaitTimer() override { return moveWait_; }
    [[nodiscard]] engine::Timer& DissolveTimer() override { return dissolveTimer_; }
    void Teardown() override { ++teardowns; }
    [[nodiscard]] bool IsRerouting() const override { return false; }
    [[nodiscard]] game::IShotTarget* ShotTarget() override { return nullptr; }
    void MakeInjurable() override { injurable = true; }

    bool dead = false;
    game::EnemyPositionKind kind = game::EnemyPositionKind::LowerLevel;
    int enemyId = 0;
    int serial = 0;
    int hp = 0;
    float dissolve = 0.0f;
    bool shadow = true;
    bool agentOn = false;
    bool agentStopped = false;
    bool injurable = false;
    int patrols = 0;
    int teardowns = 0;
    std::vector<game::CoverKind> coverHistory;
    std::vector<int> states;
    game::EnemyCoverPoint* patrolPoint = nullptr;

private:
    static engine::GameObject& fallback_();
    engine::Handle<engine::GameObject> object_;
    std::string id_;
    engine::Timer moveWait_;
    engine::Timer dissolveTimer_;
};

struct Heard {
    std::string name;
    game::BodyValue body;
    game::BodyArray bodys;
};

struct LevelSetup {
    int planned = 4;        // planned enemies (all riflemen of enemy id 1, position kind 1)
    int placedAtStart = 2;  // the level-enemy row's first placement attempts
    int maxAlive = 3;
    int covers = 6;  // lower-level cover points
    int spawns = 2;  // lower-level spawn points
    int level = 1;   // above 8 to plan more than 5
    int bossId = 0;  // the level row's boss (enemy id 40, model "Heli", kind 3) when not 0
    int bossHpBudget = 0;
};

class EnemyServiceFixture : public ::testing::Test {
protected:
    EnemyServiceFixture();
    ~EnemyServiceFixture() override;

    // Tables, the plan and the area of a level; then LoadLevelEnemies (the loads answer at once).
    void StartBattle(const LevelSetup& setup);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    [[nodiscard]] double Now() const;

    [[nodiscard]] game::EnemyService& Service() { return game::EnemyService::Instance(); }
    [[nodiscard]] StandInUnit& Unit(game::IPooledEnemy* unit) { return static_cast<StandInUnit&>(*unit); }
    // Marks the unit dead and tells the service.
    void Kill(game::IPooledEnemy& unit);
    void KillAllLiving();
    [[nodiscard]] std::vector<game::EnemyCoverPoint*> LowerCovers() const;
    [[nodiscard]] int OccupiedCovers() const;
    [[nodiscard]] std::vector<const Heard*> HeardOf(std::string_view name) const;
    [[nodiscard]] int CountHeard(std::string_view name) const;
    // Objects under the pooled layer (every depth).
    [[nodiscard]] int LayerObjectCount() const;
    // The per-tick invariants of a battle.
    void ExpectInvariants(const LevelSetup& setup);

    std::unique_ptr<engine::Runtime> runtime_;
    engine::Handle<engine::GameObject> layer_;
    engine::Handle<engine::GameObject> area_;
    std::vector<std::string> loadedPaths_;
    double clockOffset_ = 0.0;
};

}  // namespace enemy_service_test
