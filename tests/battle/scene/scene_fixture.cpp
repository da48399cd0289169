/*
 * Builds the small world in which the scene service tests run: an engine without a window, a level
 * table of one row, two scene rows and three obstacle rows. A mediator registered with the facade
 * writes the names of the loading notifications to a list, which Heard returns. The tests then
 * build an area with the two Make methods, let the service scan it and use Step to let the engine
 * advance. Service, facade and tables are shared by the whole process, so the constructor sets
 * them up afresh for each test and the destructor undoes its part.
 */
#include "tests/battle/scene/scene_fixture.h"

#include <fmt/format.h>

#include "battle/scene/battle_scene_install.h"
#include "core/data/config_loader.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace scene_test {

namespace {

// Held in a function rather than in the fixture, because the facade owns the recorder and the
// recorder knows no fixture. The list outlives a single test and is therefore cleared in the
// constructor.
std::vector<std::string>& HeardLog() {
    static std::vector<std::string> heard;
    return heard;
}

// Hears the three notifications listed below and no others, so a test may count them without
// sorting out other traffic.
class Recorder final : public game::Mediator {
public:
    Recorder() : Mediator("SceneTestRecorder") {}
    std::vector<std::string> ListNotificationInterests() override {
        namespace N = game::AppNotification;
        return {std::string(N::LoadScene), std::string(N::LoadPlayer), std::string(N::ClearLoading)};
    }
    void HandleNotification(game::INotification& n) override { HeardLog().push_back(n.Name()); }
};

}  // namespace

SceneFixture::SceneFixture()
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
    game::RegisterBattleSceneComponents();
    // Drops whatever an earlier test left in the service, before this test's tables go in.
    game::SceneService::ResetForTests();
    HeardLog().clear();
    game::Facade::Instance().RegisterMediator(std::make_shared<Recorder>());
    UseLevel(1);
    game::SceneService::Instance().Init(
        {{.SceneId = 1, .SceneName = "Level_One", .AreaObjectName = "Area", .DayFlag = 0},
         {.SceneId = 2, .SceneName = "Level_Two", .AreaObjectName = "Area", .DayFlag = 1}},
        {{.Id = 1, .ObstacleKind = 5, .DefaultHp = 100},
         {.Id = 2, .ObstacleKind = 6, .DefaultHp = 200},
         {.Id = 3, .ObstacleKind = 7, .DefaultHp = 300}});
}

// The order matters: the recorder leaves first, so notifications sent during the teardown are not
// recorded. The objects are destroyed while the runtime still exists, as the runtime_ member is
// released after this body.
SceneFixture::~SceneFixture() {
    game::Facade::Instance().RemoveMediator("SceneTestRecorder");
    runtime_->GetWorld().DestroyAllObjects();
    game::SceneService::ResetForTests();
}

// The table always holds level 1; the argument chooses the scene it points to. UseLevel(9) thus
// gives a level whose scene has no row. The doubled braces are literal ones for fmt.
void SceneFixture::UseLevel(int sceneId, double hpRate, double damageRate) {
    game::ConfigLoader::Instance().ParseTable(
        "Level_cs_Config",
        fmt::format(R"([{{"I_cs_D": 1, "Level_cs_ID": 1, "Scene_cs_Id": {}, "hpToObs_cs_Rate": {},
                                          "attackTo_cs_ObsRate": {}}}])",
                    sceneId, hpRate, damageRate));
    // Selected after parsing, so that the level is looked up in the new table.
    game::LevelProgressService::Instance().SelectLevel(1);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step();
}

const std::vector<std::string>& SceneFixture::Heard() const {
    return HeardLog();
}

// Builds obstacle, mesh and collider as three nested objects. The optional label is a second child
// of the obstacle, with a text and a bar below it; without it the three label handles stay unset.
game::CoverObstacle& SceneFixture::MakeObstacle(const std::string& name, game::ObstacleKind kind,
                                                engine::Transform* parent, bool withLabel) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    engine::GameObject& mesh = engine::GameObject::Create("Mesh", &go.GetTransform());
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    renderer.material = engine::Materials::MakeColored({0.6f, 0.4f, 0.2f, 1.0f});
    // The collider sits one level below the mesh object, as the scan allows.
    engine::GameObject& collider = engine::GameObject::Create("Collider", &mesh.GetTransform());
    // The collider is added by its registered name, so its type need not be known here.
    engine::ComponentRegistry::Instance().Find("BoxCollider")->add(collider);
    auto& obstacle = go.AddComponent<game::CoverObstacle>();
    obstacle.kind = kind;
    obstacle.meshRenderer = engine::Handle<engine::MeshRenderer>(&renderer);
    if (withLabel) {
        engine::GameObject& label = engine::GameObject::Create("Label", &go.GetTransform());
        engine::GameObject& text = engine::GameObject::Create("Text", &label.GetTransform());
        engine::GameObject& bar = engine::GameObject::Create("Bar", &label.GetTransform());
        obstacle.hpLabel = engine::Handle<engine::GameObject>(&label);
        obstacle.hpText = engine::Handle<engine::Text>(&text.AddComponent<engine::Text>());
        obstacle.hpBar = engine::Handle<engine::UiImage>(&bar.AddComponent<engine::UiImage>());
    }
    return obstacle;
}

// The flags are set before the service scans the area, so a test can begin with points that are
// already taken.
engine::GameObject& SceneFixture::MakeCoverPoint(const std::string& name, engine::Transform& parent,
                                                 glm::vec3 position, game::EnemyPositionKind kind,
                                                 bool occupied, bool patrolTaken) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.GetTransform().SetPosition(position);
    auto& point = go.AddComponent<game::EnemyCoverPoint>();
    point.positionKind = kind;
    point.isOccupied = occupied;
    point.isPatrolTaken = patrolTaken;
    return go;
}

}  // namespace scene_test
