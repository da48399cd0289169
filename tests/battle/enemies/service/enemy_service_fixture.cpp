#include "tests/battle/enemies/service/enemy_service_fixture.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/enemies/service/enemy_notifications.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/scene/battle_scene_install.h"
#include "battle/scene/scene_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"

namespace enemy_service_test {

namespace {

// The log is a function-local static, so it outlives a fixture; the fixture's constructor empties
// it before it registers a new recorder.
std::vector<Heard>& HeardLog() {
    static std::vector<Heard> heard;
    return heard;
}

class Recorder final : public game::Mediator {
public:
    Recorder() : Mediator("EnemyServiceTestRecorder") {}
    std::vector<std::string> ListNotificationInterests() override {
        namespace E = game::EnemyNotification;
        namespace N = game::AppNotification;
        // A test that looks for another notification has to add its name here, or HeardOf finds
        // nothing.
        return {std::string(E::BattleHudEnemyCount),  std::string(E::BattleHudCombo),
                std::string(E::BattleHudBossWarning), std::string(N::LoadEnemyFinish),
                std::string(N::GameSuccess),          std::string(game::PlayerNotification::BattleHudTip)};
    }
    void HandleNotification(game::INotification& n) override {
        HeardLog().push_back({n.Name(), n.Body(), n.Bodys()});
    }
};

game::EnemyConfigRow EnemyRow(int enemyId, int unitKind, int positionKind, std::string model) {
    game::EnemyConfigRow row;
    row.EnemyId = enemyId;
    row.UnitKind = unitKind;
    row.PositionKind = positionKind;
    row.ModelName = std::move(model);
    row.FirstRoundHitsToKill = {1.0, 1.0};
    row.SecondRoundHitsToKill = {1.0, 1.0};
    row.ThirdRoundHitsToKill = {1.0, 1.0};
    return row;
}

// Adds 1 for each child plus all that lies below it, and leaves out the transform it starts from:
// one child with two children of its own gives 3.
int CountBelow(const engine::Transform& t) {
    int n = 0;
    for (int i = 0; i < t.ChildCount(); ++i) n += 1 + CountBelow(*t.GetChild(i));
    return n;
}

}  // namespace

StandInUnit::StandInUnit(engine::GameObject& object)
    : object_(&object), id_(std::to_string(object.GetInstanceID())) {}

engine::GameObject& StandInUnit::fallback_() {
    static engine::GameObject* none = nullptr;
    if (none == nullptr) none = &engine::GameObject::Create("GoneUnit");
    return *none;
}

// Makes the unit living again, but leaves the counters and histories (patrols, states,
// coverHistory) as they were, so these add up over repeated calls.
void StandInUnit::Init(int id, int positionKind, int serialNumber, int hpValue) {
    enemyId = id;
    kind = static_cast<game::EnemyPositionKind>(positionKind);
    serial = serialNumber;
    hp = hpValue;
    dead = false;
}

// Clamps to 0..1: 1.3 is kept as 1 and -0.2 as 0.
void StandInUnit::SetDissolve(float value) {
    dissolve = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

EnemyServiceFixture::EnemyServiceFixture()
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
    game::RegisterBattleSceneComponents();
    game::SceneService::ResetForTests();
    game::EnemyService::ResetForTests();
    game::EnemyWavePlanService::ResetForTests();
    HeardLog().clear();
    game::Facade::Instance().RegisterMediator(std::make_shared<Recorder>());
    layer_ = &engine::GameObject::Create("EnemyLayer");
    game::EnemyServiceHooks& hooks = Service().Hooks();
    // This hook and the load hook capture the fixture, so the service must drop them before the
    // fixture is gone; the destructor's reset comes while its members still exist.
    hooks.objectLayer = [this] { return &layer_.Get()->GetTransform(); };
    hooks.wrapUnit = [](engine::GameObject& go) -> std::unique_ptr<game::IPooledEnemy> {
        return std::make_unique<StandInUnit>(go);
    };
    // Calls done before it returns, so the service's load callbacks run nested inside its own
    // request. Each request is recorded, repeated paths included, which lets a test count the
    // loads of one prefab.
    hooks.load = [this](std::string_view path, bool active, std::function<void(engine::GameObject*)> done) {
        loadedPaths_.emplace_back(path);
        engine::GameObject& go = engine::GameObject::Create(std::string(path));
        if (path.find("HightLevelBlood") != std::string_view::npos)
            engine::GameObject::Create("Particle", &go.GetTransform());
        go.SetActive(active);
        done(&go);
    };
    // By default both tutorial steps count as done, so a revive offer depends on the kills alone;
    // a test can replace either hook after construction.
    hooks.tutorialFirstStageDone = [] { return true; };
    hooks.tutorialFirstContinueUsed = [] { return true; };
}

// The recorder goes first, so nothing is logged during teardown. The service is reset while the
// runtime and its objects still exist, and the runtime itself is destroyed after this body, with
// the other members.
EnemyServiceFixture::~EnemyServiceFixture() {
    game::Facade::Instance().RemoveMediator("EnemyServiceTestRecorder");
    game::EnemyService::ResetForTests();
    runtime_->GetWorld().DestroyAllObjects();
    game::SceneService::ResetForTests();
    game::EnemyWavePlanService::ResetForTests();
    game::GlobalState::GameState.clear();
}

// May be called again in the same test for another battle. A failed ASSERT leaves this function
// only, and the calling test goes on.
void EnemyServiceFixture::StartBattle(const LevelSetup& s) {
    std::string levels = "[";
    std::string levelEnemies = "[";
    // Each table gets a row for every level up to the chosen one, and only the last carries the
    // boss: level 3 with boss 40 writes boss ids 0, 0 and 40.
    for (int i = 1; i <= s.level; ++i) {
        levels += fmt::format(R"({}{{"I_cs_D": {}, "Level_cs_ID": {}, "Scene_cs_Id": 1, "Is_cs_Boss": {}}})",
                              i > 1 ? "," : "", i, i, i == s.level ? s.bossId : 0);
        levelEnemies += fmt::format(
            R"({}{{"I_cs_D": {}, "Level_cs_ID": {}, "Auto_cs_Enemy": {}, "MaxEnemy_cs_Num": {}}})",
            i > 1 ? "," : "", i, i, s.placedAtStart, s.maxAlive);
    }
    game::ConfigLoader& loader = game::ConfigLoader::Instance();
    ASSERT_TRUE(loader.ParseTable("Level_cs_Config", levels + "]"));
    ASSERT_TRUE(loader.ParseTable("LevelEnemy_cs_Config", levelEnemies + "]"));
    game::LevelProgressService::Instance().SetReachedLevel(s.level);
    game::LevelProgressService::Instance().SelectLevel(s.level);

    static const std::vector<game::EnemyConfigRow> rows = {
        EnemyRow(1, 1, 1, "Rifle"), EnemyRow(2, 1, 1, "Rifle"), EnemyRow(3, 1, 1, "Rifle"),
        EnemyRow(40, 14, 3, "Heli")};
    // A second battle in one test finds id 1 already known and keeps the rows of the first Init.
    if (!Service().HasEnemyConfig(1)) Service().Init(rows);

    game::LevelEnemyConfigRow planRow;
    planRow.LevelId = s.level;
    // One enemy kind with equal minimum and maximum counts fixes the length of the plan, and the
    // budget grows with it: 4 planned enemies share 400 hit points.
    planRow.EnemyKinds = {1};
    planRow.EnemyKindWeights = {1};
    planRow.EnemyKindCaps = {"-1"};
    planRow.MinEnemyCount = s.planned;
    planRow.MaxEnemyCount = s.planned;
    planRow.TotalHpBudget = s.planned * 100;
    planRow.BossHpBudget = s.bossHpBudget;
    game::WavePlanInputs inputs;
    inputs.dps = 100;
    inputs.reachedLevel = s.level;
    inputs.enemyRows = rows;
    // The fixed seed makes the plan the same on every run.
    engine::Random random(1);
    game::EnemyWavePlanService::Instance().Plan(planRow, inputs, random);
    // The planner may settle on another count than the one asked for, as at a low level; the setup
    // stops here instead of testing a battle of the wrong length.
    ASSERT_EQ(static_cast<int>(game::EnemyWavePlanService::Instance().GetPlannedEnemies().size()), s.planned);

    // The area of an earlier battle goes first, so its points are not left beside the new ones.
    if (area_.Get() != nullptr) engine::DestroyImmediate(area_.Get());
    engine::GameObject& area = engine::GameObject::Create("Area");
    area_ = &area;
    game::SceneAreaData& data = game::SceneService::Instance().GetCurrentArea();
    // Drops the handles to the earlier area's points; without this the loops below would append to
    // them.
    data = {};
    for (int i = 0; i < s.covers; ++i) {
        engine::GameObject& go = engine::GameObject::Create(fmt::format("Cover{}", i), &area.GetTransform());
        // Covers stand 2 units apart at z 20 and spawn points 5 apart at z 40, so no two share a
        // position and distances between placed units are not zero.
        go.GetTransform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 20.0f});
        auto& point = go.AddComponent<game::EnemyCoverPoint>();
        point.positionKind = game::EnemyPositionKind::LowerLevel;
        // Cover kinds repeat in a cycle of four: cover 5 gets kind 1.
        point.kind = static_cast<game::CoverKind>(i % 4);
        data.enemyCoverPoints[game::EnemyPositionKind::LowerLevel].emplace_back(&point);
    }
    for (int i = 0; i < s.spawns; ++i) {
        engine::GameObject& go = engine::GameObject::Create(fmt::format("Spawn{}", i), &area.GetTransform());
        go.GetTransform().SetPosition({static_cast<float>(i) * 5.0f, 0.0f, 40.0f});
        auto& point = go.AddComponent<game::EnemySpawnPoint>();
        point.positionKind = game::EnemyPositionKind::LowerLevel;
        data.enemySpawnPoints[game::EnemyPositionKind::LowerLevel].emplace_back(&point);
    }
    // The boss has its own position kind and so needs its own cover and spawn point; the
    // lower-level points are not listed under it.
    if (s.bossId != 0) {
        engine::GameObject& cover = engine::GameObject::Create("BossCover", &area.GetTransform());
        auto& point = cover.AddComponent<game::EnemyCoverPoint>();
        point.positionKind = game::EnemyPositionKind::Boss;
        data.enemyCoverPoints[game::EnemyPositionKind::Boss].emplace_back(&point);
        engine::GameObject& spawn = engine::GameObject::Create("BossSpawn", &area.GetTransform());
        auto& sp = spawn.AddComponent<game::EnemySpawnPoint>();
        sp.positionKind = game::EnemyPositionKind::Boss;
        data.enemySpawnPoints[game::EnemyPositionKind::Boss].emplace_back(&sp);
    }
    // Must come last: the loads answer at once, so the first placement reads the plan and the area
    // inside this call.
    Service().LoadLevelEnemies();
}

void EnemyServiceFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step();
}

// Rounds to the nearest frame: 0.49 s is 29 frames and 0.02 s is 1, so the two together make the
// 30 frames of half a second.
void EnemyServiceFixture::StepSeconds(double seconds) {
    // Whole frames of the fixed step, so a timer of t seconds fires within StepSeconds(t).
    Step(static_cast<int>(std::lround(seconds * 60.0)));
}

double EnemyServiceFixture::Now() const {
    return runtime_->GetWorld().Time().timeSeconds;
}

// The flag is set before the service is told, so IsDead already answers true inside OnEnemyDeath;
// the object is switched off only afterwards.
void EnemyServiceFixture::Kill(game::IPooledEnemy& unit) {
    Unit(&unit).dead = true;
    Service().OnEnemyDeath(unit);
    unit.Object().SetActive(false);
}

void EnemyServiceFixture::KillAllLiving() {
    // Works on a copy, because each Kill takes a unit out of the service's own list.
    const std::vector<game::IPooledEnemy*> living = Service().LivingEnemies();
    for (game::IPooledEnemy* unit : living) Kill(*unit);
}

std::vector<game::EnemyCoverPoint*> EnemyServiceFixture::LowerCovers() const {
    std::vector<game::EnemyCoverPoint*> out;
    for (const auto& h : game::SceneService::Instance()
                             .GetCurrentArea()
                             .enemyCoverPoints[game::EnemyPositionKind::LowerLevel])
        out.push_back(h.Get());
    return out;
}

int EnemyServiceFixture::OccupiedCovers() const {
    int n = 0;
    // Counts over every position kind, the boss's included; a handle whose point is gone adds
    // nothing.
    for (const auto& [kind, points] : game::SceneService::Instance().GetCurrentArea().enemyCoverPoints) {
        for (const auto& h : points) n += (h.Get() != nullptr && h.Get()->isOccupied) ? 1 : 0;
    }
    return n;
}

// The pointers lead into the shared log and hold only until the next notification is recorded,
// which may move the entries. Ask again after stepping.
std::vector<const Heard*> EnemyServiceFixture::HeardOf(std::string_view name) const {
    std::vector<const Heard*> out;
    for (const Heard& h : HeardLog()) {
        if (h.name == name) out.push_back(&h);
    }
    return out;
}

int EnemyServiceFixture::CountHeard(std::string_view name) const {
    return static_cast<int>(HeardOf(name).size());
}

int EnemyServiceFixture::LayerObjectCount() const {
    return layer_.Get() != nullptr ? CountBelow(layer_.Get()->GetTransform()) : 0;
}

// For levels without a boss: on a boss level all planned enemies can be dead while the level is
// not yet passed.
void EnemyServiceFixture::ExpectInvariants(const LevelSetup& setup) {
    game::EnemyService& s = Service();
    for (game::IPooledEnemy* unit : s.LivingEnemies()) {
        game::EnemyCoverPoint* point = s.GetCoverOfUnit(unit->UnitId());
        ASSERT_NE(point, nullptr) << "a living unit without a cover point";
        EXPECT_TRUE(point->isOccupied);
    }
    // Equal counts mean that no point stays taken after its unit has died.
    EXPECT_EQ(OccupiedCovers(), static_cast<int>(s.UnitCoverCount()));
    EXPECT_LE(s.GetWaveIndex(), s.GetWaveCount());
    // The first placement ignores maxAlive, so the bound is the larger value: placing 4 with
    // maxAlive 2 allows 4.
    EXPECT_LE(static_cast<int>(s.LivingEnemies().size()), std::max(setup.maxAlive, setup.placedAtStart));
    EXPECT_EQ(s.IsLevelPassed(), s.GetKills() == s.GetWaveCount());
}

}  // namespace enemy_service_test
