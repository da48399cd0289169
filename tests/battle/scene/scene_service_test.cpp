// The scene service: tables, the scene row resolved once, the area scan, loading, and the enemy point
// queries.
#include <gtest/gtest.h>

#include "battle/scene/level_nav.h"
#include "battle/scene/scene_service.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/render/mesh_renderer.h"
#include "tests/battle/scene/scene_fixture.h"
#include "tests/support/level_scene_harness.h"

namespace scene_test {
namespace {

using game::EnemyCoverPoint;
using game::EnemyPositionKind;
using game::SceneService;
using SceneServiceTest = SceneFixture;

// Makes a row that differs from others in id and scene name only; the area object is always
// "Area", the name the tests give to their root object.
game::SceneConfigRow Row(int id, std::string name) {
    game::SceneConfigRow row;
    row.SceneId = id;
    row.SceneName = std::move(name);
    row.AreaObjectName = "Area";
    return row;
}

// Counts exact matches, so a notification that was sent twice is noticed.
int Count(const std::vector<std::string>& heard, std::string_view name) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), std::string(name)));
}

// Both tables keep the first of two equal keys: scene 3 stays "First", and obstacle kind 6 keeps
// its 10 HP instead of 99. For obstacles the key is the kind, as the two rows have different ids.
TEST_F(SceneServiceTest, ARepeatedSceneIdIsLoggedAndTheFirstRowWins) {
    engine::LogCapture log;
    SceneService::Instance().Init(
        {Row(3, "First"), Row(3, "Second")},
        {{.Id = 1, .ObstacleKind = 6, .DefaultHp = 10}, {.Id = 2, .ObstacleKind = 6, .DefaultHp = 99}});
    EXPECT_EQ(SceneService::Instance().SceneRows().at(3).SceneName, "First");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "repeats scene id 3"));
    EXPECT_EQ(SceneService::Instance().GetObstacleConfig(6)->DefaultHp, 10);
    EXPECT_FALSE(SceneService::Instance().GetObstacleConfig(5).has_value());
}

// Shows the order of the fallbacks. Scene 9 is missing, so row 1 answers; once the table has rows
// 4 and 5 alone, the first of them does; an empty table gives no row.
TEST_F(SceneServiceTest, TheSceneRowFallsBackToRowOneThenToTheFirstRow) {
    SceneService& scenes = SceneService::Instance();
    EXPECT_EQ(scenes.ResolveSceneRow(2)->SceneName, "Level_Two");
    EXPECT_EQ(scenes.ResolveSceneRow(9)->SceneName, "Level_One");
    scenes.Init({Row(4, "Four"), Row(5, "Five")}, {});
    EXPECT_EQ(scenes.ResolveSceneRow(9)->SceneName, "Four");
    scenes.Init({}, {});
    EXPECT_FALSE(scenes.ResolveSceneRow(1).has_value());
}

TEST_F(SceneServiceTest, ALevelWithoutASceneRowOpensWithRowOneEverywhere) {
    UseLevel(9);  // no scene row 9
    // The area must exist, since without it the service sends no LoadPlayer and the last check
    // would fail for another reason.
    engine::GameObject::Create("Area");
    SceneService::Instance().OnSceneLoaded();
    const game::SceneData& scene = SceneService::Instance().CurrentScene();
    EXPECT_EQ(scene.sceneName, "Level_One");
    // The fallback must hold for both ways of asking: the scene data and the configuration have to
    // name the same row.
    EXPECT_EQ(SceneService::Instance().GetCurrentSceneConfig().SceneId, 1);
    EXPECT_TRUE(SceneService::Instance().IsDusk()) << "row 1 is a dusk scene";
    EXPECT_EQ(Count(Heard(), game::AppNotification::LoadPlayer), 1);
}

TEST_F(SceneServiceTest, AMissingAreaObjectSendsNoLoadPlayerAndReportsTheFailedLoad) {
    // Differs from any path, so a callback that never ran can be told from one that received an
    // empty path.
    std::string failed = "not called";
    // The callback is shared by the process and captures a local variable by reference. It is
    // cleared right after the load, before that variable goes out of scope.
    game::LoadingScreen::OnSceneLoadFailed() = [&](const std::string& path) { failed = path; };
    game::GlobalState::SceneToLoad = "Assets/Pro_ca_ject/Scenes/Levels/Level_One.scene";
    engine::LogCapture log;
    SceneService::Instance().OnSceneLoaded();
    game::LoadingScreen::OnSceneLoadFailed() = nullptr;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no area object 'Area'"));
    EXPECT_EQ(Count(Heard(), game::AppNotification::LoadPlayer), 0);
    EXPECT_EQ(failed, game::GlobalState::SceneToLoad);
}

// Builds one area with something of each sort and checks the whole scan result. The order in which
// objects are created is their order in the hierarchy, and the lists must keep it.
TEST_F(SceneServiceTest, TheScanKeepsHierarchyOrderKeysCoverByColliderAndTakesTheCameraCarrier) {
    engine::GameObject& area = engine::GameObject::Create("Area");
    engine::Transform& root = area.GetTransform();
    engine::GameObject& rig = engine::GameObject::Create("Rig", &root);
    // The value set here is followed through the scan, into the stored camera parameters and on to
    // the hook.
    rig.AddComponent<game::BattleCameraRig>().params.bossPitchTarget = -20.0f;
    engine::GameObject& spawn = engine::GameObject::Create("Spawn", &root);
    spawn.AddComponent<game::PlayerSpawnPoint>();
    // A second spawn point, which the scan must ignore in favour of the first.
    engine::GameObject::Create("Spawn2", &root).AddComponent<game::PlayerSpawnPoint>();
    for (const char* name : {"C0", "C1", "C2"})
        engine::GameObject::Create(name, &root).AddComponent<game::PlayerCoverPoint>();
    engine::GameObject& group = engine::GameObject::Create("Enemies", &root);
    // Upper and lower points alternate, so the scan has to sort them by kind and still keep Up0
    // before Up1.
    MakeCoverPoint("Up0", group.GetTransform(), {0, 3, 20}, EnemyPositionKind::UpperLevel);
    MakeCoverPoint("Low0", group.GetTransform(), {0, 0, 15}, EnemyPositionKind::LowerLevel);
    MakeCoverPoint("Up1", group.GetTransform(), {2, 3, 20}, EnemyPositionKind::UpperLevel);
    // Names that a sorted string key would reorder ("10" before "9").
    std::vector<game::CoverObstacle*> made;
    for (int i = 0; i < 12; ++i)
        made.push_back(&MakeObstacle("O" + std::to_string(i), game::ObstacleKind::Fence, &root));
    // Stands outside the area, at the top of the scene, and must be found nevertheless.
    engine::GameObject& shadow = engine::GameObject::Create("ProjectorShadow");
    game::SceneCameraParams applied;
    // The hook writes to a local variable, so it must be set before the load and must not be
    // called after this test has ended.
    SceneService::Instance().Hooks().applySceneCameraParams = [&](const game::SceneCameraParams& p) {
        applied = p;
    };

    SceneService::Instance().OnSceneLoaded();
    game::SceneAreaData& a = SceneService::Instance().GetCurrentArea();
    EXPECT_EQ(a.playerStartPoint.Get(), spawn.GetComponent<game::PlayerSpawnPoint>());
    ASSERT_EQ(a.playerCoverPoints.size(), 3u);
    EXPECT_EQ(a.playerCoverPoints[2].Get()->GetGameObject().Name(), "C2");
    ASSERT_EQ(a.enemyCoverPoints.at(EnemyPositionKind::UpperLevel).size(), 2u);
    EXPECT_EQ(a.enemyCoverPoints.at(EnemyPositionKind::UpperLevel)[1].Get()->GetGameObject().Name(), "Up1");
    // A kind without points has no entry at all, rather than an empty list.
    EXPECT_FALSE(a.enemyCoverPoints.contains(EnemyPositionKind::Boss));
    ASSERT_EQ(a.obstacles.Size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(a.obstacles.At(i), made[i]);
        // MakeObstacle puts the collider directly below the mesh object, hence child 0 of the
        // renderer's transform.
        const engine::GameObject& collider =
            made[i]->meshRenderer.Get()->GetTransform().GetChild(0)->GetGameObject();
        // The key is the collider's instance id as text, so cover can be looked up from the
        // collider that was hit. At, in contrast, goes by scan order.
        EXPECT_EQ(a.obstacles.Find(std::to_string(collider.GetInstanceID())), made[i]);
    }
    EXPECT_EQ(a.sceneProjectorShadow.Get(), &shadow.GetTransform());
    ASSERT_TRUE(a.cameraParams.has_value());
    EXPECT_FLOAT_EQ(a.cameraParams->bossPitchTarget, -20.0f);
    EXPECT_FLOAT_EQ(applied.bossPitchTarget, -20.0f);
    // The carrier is still present when the load returns; its destruction takes effect with the
    // next frame.
    Step();
    EXPECT_EQ(area.GetTransform().Find("Rig"), nullptr) << "the carrier is destroyed";
}

// The floor is 0.2 high around the origin, so its top is at y = 0.1. The crate is 1 high around y
// = 0.6, which makes it stand on the floor from 0.1 to 1.1 and cover x and z from -1 to 1.
TEST_F(SceneServiceTest, ASceneWithoutABakedNavMeshGetsOneBuiltFromItsCollidersWithAWarning) {
    engine::GameObject& area = engine::GameObject::Create("Area");
    engine::GameObject& floor = engine::GameObject::Create("Floor", &area.GetTransform());
    // The floor carries the land layer and the crate does not, which is the difference the last
    // check depends on.
    floor.SetLayer(game::kFloorLandLayer);
    floor.GetTransform().SetLocalScale({20.0f, 0.2f, 20.0f});
    floor.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    engine::ComponentRegistry::Instance().Find("BoxCollider")->add(floor);
    engine::GameObject& crate = engine::GameObject::Create("Crate", &area.GetTransform());
    crate.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    crate.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
    crate.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    engine::ComponentRegistry::Instance().Find("BoxCollider")->add(crate);

    engine::LogCapture log;
    SceneService::Instance().OnSceneLoaded();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "has no baked nav mesh"));
    engine::Navigation& nav = engine::Navigation::Of(runtime_->GetWorld());
    ASSERT_TRUE(nav.HasMesh());
    // The straight line between the two points runs through the crate, so a path exists only
    // around it.
    EXPECT_TRUE(nav.IsReachable({-6.0f, 0.1f, 0.0f}, {6.0f, 0.1f, 0.0f}));
    // Samples at the crate's top. The floor lies 1.0 lower, far outside the radius of 0.3, so a
    // hit could come from the crate alone.
    EXPECT_FALSE(nav.SamplePosition({0.0f, 1.1f, 0.0f}, 0.3f).has_value()) << "no walking on the crate";
}

// Points of the lower level at given positions and flags, in list order.
struct QueryFixture : SceneFixture {
    // Makes one point per tuple of position, occupied flag and patrol flag. It returns them as the
    // service lists them, so p[i] in a test is the i-th tuple.
    std::vector<EnemyCoverPoint*> Build(const std::vector<std::tuple<glm::vec3, bool, bool>>& points) {
        engine::GameObject& area = engine::GameObject::Create("Area");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& [p, occupied, patrol] = points[i];
            MakeCoverPoint("P" + std::to_string(i), area.GetTransform(), p, EnemyPositionKind::LowerLevel,
                           occupied, patrol);
        }
        // The scan comes after the points are made, since it is what fills the list read below.
        SceneService::Instance().OnSceneLoaded();
        std::vector<EnemyCoverPoint*> out;
        for (auto& h :
             SceneService::Instance().GetCurrentArea().enemyCoverPoints[EnemyPositionKind::LowerLevel])
            out.push_back(h.Get());
        return out;
    }
};

// p[1] and p[2] are both 3 away from the origin, so the order in the list decides. p[0] is
// occupied and does not take part.
TEST_F(QueryFixture, NearestFreePointPrefersTheEarlierOfEqualDistancesAndMarksIt) {
    auto p = Build({{{5, 0, 0}, true, false}, {{-3, 0, 0}, false, false}, {{3, 0, 0}, false, false}});
    EnemyCoverPoint* chosen =
        SceneService::Instance().GetNearestFreeHidePoint(EnemyPositionKind::LowerLevel, {0, 0, 0});
    EXPECT_EQ(chosen, p[1]);
    EXPECT_TRUE(p[1]->isOccupied);
    EXPECT_FALSE(p[2]->isOccupied);
    // p[1] was marked by the first query, so the same question now leads to p[2].
    EXPECT_EQ(
        SceneService::Instance().GetNearestFreeHidePointToEnemy(EnemyPositionKind::LowerLevel, {0, 0, 0}),
        p[2]);
    EXPECT_FALSE(p[2]->isOccupied) << "the enemy query does not mark";
}

// p[1] is nearest at 0.5 but taken for patrol. p[0] at 1 is occupied, which this query does not
// look at, so it wins over the free point at 4.
TEST_F(QueryFixture, NearestPatrolPointFiltersByThePatrolFlagOnlyAndMarksAnOccupiedPoint) {
    auto p = Build({{{1, 0, 0}, true, false}, {{0.5f, 0, 0}, false, true}, {{4, 0, 0}, false, false}});
    EnemyCoverPoint* chosen =
        SceneService::Instance().GetNearestPatrolHidePoint(EnemyPositionKind::LowerLevel, {0, 0, 0});
    EXPECT_EQ(chosen, p[0]);
    EXPECT_TRUE(p[0]->isOccupied);
}

TEST_F(QueryFixture, RandomFreePointSkipsOccupiedOnesAndIsNoneWhenAllAreTaken) {
    auto p = Build({{{1, 0, 0}, true, false}, {{2, 0, 0}, false, false}});
    EXPECT_TRUE(SceneService::Instance().HasFreeHidePoint(EnemyPositionKind::LowerLevel));
    // With one free point the random choice has a single possible result. Ten draws also show that
    // a draw does not mark the point, or the second would find none.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(SceneService::Instance().GetRandomFreeHidePoint(EnemyPositionKind::LowerLevel), p[1]);
    EXPECT_FALSE(p[1]->isOccupied);
    p[1]->isOccupied = true;
    EXPECT_FALSE(SceneService::Instance().HasFreeHidePoint(EnemyPositionKind::LowerLevel));
    EXPECT_EQ(SceneService::Instance().GetRandomFreeHidePoint(EnemyPositionKind::LowerLevel), nullptr);
    EXPECT_EQ(SceneService::Instance().GetNearestFreeHidePoint(EnemyPositionKind::LowerLevel, {}), nullptr);
    // The tutorial query goes by index and ignores the occupied flag; index 2 is past the end of
    // the two points and gives none.
    EXPECT_EQ(SceneService::Instance().GetTutorialHidePoint(EnemyPositionKind::LowerLevel, 0), p[0]);
    EXPECT_EQ(SceneService::Instance().GetTutorialHidePoint(EnemyPositionKind::LowerLevel, 2), nullptr);
}

// The area has lower cover points but no spawn points and no upper cover. Asking again for what is
// missing must stay harmless and must not fill the log.
TEST_F(QueryFixture, AKindTheAreaLacksGivesNoPointWithOneWarning) {
    Build({{{1, 0, 0}, false, false}});
    // Capturing starts after the area is built, so the counts below cover the queries alone.
    engine::LogCapture log;
    SceneService& scenes = SceneService::Instance();
    EXPECT_EQ(scenes.GetRandomSpawnPoint(EnemyPositionKind::LowerLevel), nullptr);
    EXPECT_EQ(scenes.GetRandomSpawnPoint(EnemyPositionKind::LowerLevel), nullptr);
    EXPECT_FALSE(scenes.HasFreeHidePoint(EnemyPositionKind::UpperLevel));
    EXPECT_EQ(scenes.GetNearestFreeHidePoint(EnemyPositionKind::UpperLevel, {}), nullptr);
    EXPECT_EQ(scenes.GetNearestPatrolHidePoint(EnemyPositionKind::UpperLevel, {}), nullptr);
    EXPECT_EQ(scenes.GetTutorialHidePoint(EnemyPositionKind::UpperLevel, 0), nullptr);
    // Asked twice and logged once. The four upper-level queries after it likewise share a single
    // warning.
    EXPECT_EQ(log.Count("no enemy spawn points of position kind 1"), 1);
    EXPECT_EQ(log.Count("no enemy cover points of position kind 2"), 1);
}

// Text without a dot comes back whole, and a dot at the end leaves an empty name.
TEST(SceneServiceNames, LastNamePartIsTheTextAfterTheLastDot) {
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"Assets.Pro_ca_ject.Scenes.Levels.Level_Harbor", "Level_Harbor"},
             {"Plain", "Plain"},
             {"a.", ""},
             {"", ""}})
        EXPECT_EQ(SceneService::GetLastNamePart(in), out) << in;
}

TEST(SceneServiceLoading, ASecondStartWhileTheBundleLoadsIsIgnored) {
    testing_support::LevelSceneHarness harness;
    engine::LogCapture log;
    // An empty path means that no load has completed yet; the path appears when loading is done.
    game::GlobalState::SceneToLoad.clear();
    game::LevelProgressService::Instance().SelectLevel(21);
    SceneService::Instance().LoadLevelScene();
    EXPECT_TRUE(SceneService::Instance().IsLoading());
    // Comes while the first load is still running and must not start another.
    SceneService::Instance().LoadLevelScene();
    // Stops after 30 steps at the latest, so a load that never finishes fails the next check
    // instead of blocking the run.
    for (int i = 0; i < 30 && SceneService::Instance().IsLoading(); ++i) harness.Step();
    EXPECT_FALSE(SceneService::Instance().IsLoading());
    EXPECT_EQ(game::GlobalState::SceneToLoad, "Assets/Pro_ca_ject/Scenes/Levels/Level_Factory.scene");
    // No second completion follows.
    game::GlobalState::SceneToLoad.clear();
    // If the second call had been queued, its completion would write the path again during these
    // ten steps.
    harness.Step(10);
    EXPECT_TRUE(game::GlobalState::SceneToLoad.empty());
}

}  // namespace
}  // namespace scene_test
