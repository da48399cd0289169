/*
 * Builds the preview camera and marker posts from a level's area data, and hooks them and the
 * battle camera into the loading command's buildPlayer step. The preview replaces that step
 * outright, while the battle camera show wraps whatever step it finds, so the preview has to be
 * installed first. At run time the wrapped build goes first and the camera switch follows. The two
 * sides share no pointer: the switch finds the preview camera by its object name.
 */
#include "app/level_preview.h"

#include <functional>
#include <string>

#include "battle/enemies/service/enemy_service_install.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/service/player_service.h"
#include "battle/scene/scene_service.h"
#include "core/app/loading_command.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"

namespace app {

namespace {

constexpr float kCameraHeight = 1.3f;
constexpr float kCameraBack = 2.0f;
constexpr int kUiLayer = 5;
constexpr int kIgnoreRaycastLayer = 2;

const engine::Color kPlayerColor{0.0f, 0.9f, 0.95f, 1.0f};
const engine::Color kGroundColor{1.0f, 0.5f, 0.05f, 1.0f};
const engine::Color kUpperColor{1.0f, 0.92f, 0.1f, 1.0f};
const engine::Color kBossColor{0.95f, 0.1f, 0.85f, 1.0f};

// Any kind other than the lower and upper level takes the boss colour, including kinds added
// later.
engine::Color ColorOf(game::EnemyPositionKind kind) {
    switch (kind) {
        case game::EnemyPositionKind::LowerLevel:
            return kGroundColor;
        case game::EnemyPositionKind::UpperLevel:
            return kUpperColor;
        default:
            return kBossColor;
    }
}

// A width of zero or less means the default for a spawn or a cover; a positive width overrides it.
void AddPost(engine::Transform& parent, const engine::Transform& at, const engine::Color& color, bool spawn,
             float width = 0.0f) {
    engine::GameObject& post = engine::GameObject::Create(spawn ? "SpawnPost" : "CoverPost", &parent);
    post.SetLayer(kIgnoreRaycastLayer);
    // The lift and the vertical scale below are both 0.6. Changing just one of them moves the foot
    // of the post away from the marker.
    post.GetTransform().SetPosition(at.Position() + glm::vec3(0.0f, 0.6f, 0.0f));
    // Spawn posts are fatter, so spawns and covers of one kind tell apart.
    if (width <= 0.0f) width = spawn ? 0.3f : 0.14f;
    post.GetTransform().SetLocalScale({width, 0.6f, width});
    auto& renderer = post.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cylinder);
    // Unlit, so the colour codes read the same in dark and bright parts of a level.
    renderer.material = engine::Materials::MakeColored(color, engine::Shaders::kUnlit);
}

}  // namespace

engine::GameObject* CreatePreviewCamera(const game::SceneAreaData& area) {
    const game::PlayerSpawnPoint* spawn = area.playerStartPoint.Get();
    if (spawn == nullptr) {
        engine::Log::Warn("app: the level has no player spawn point; no preview camera");
        return nullptr;
    }
    const engine::Transform& t = spawn->GetTransform();
    // Just the yaw is taken from the spawn, so a tilted marker still gives a level camera.
    const float yaw = t.EulerAngles().y;
    // Yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0, 0). For a spawn at (10, 0, 5) with yaw 90 the
    // camera therefore ends up at (8, 1.3, 5), looking along +x.
    const glm::vec3 forward(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
    engine::GameObject& go = engine::GameObject::Create("PreviewCamera");
    go.GetTransform().SetPosition(t.Position() + glm::vec3(0.0f, kCameraHeight, 0.0f) -
                                  kCameraBack * forward);
    go.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 1000.0f;
    camera.depth = -1.0f;
    // Clears bit 5 of the mask, so objects on the UI layer are not drawn by this camera.
    camera.cullingMask = engine::Camera::kEverything & ~(1u << kUiLayer);
    camera.backgroundColor = {0.55f, 0.7f, 0.88f, 1.0f};
    return &go;
}

// Marker handles that no longer resolve are skipped. All posts hang under one root object, so they
// can be hidden or removed together.
void CreateMarkerPosts(const game::SceneAreaData& area) {
    engine::GameObject& root = engine::GameObject::Create("MarkerPosts");
    engine::Transform& parent = root.GetTransform();
    if (const game::PlayerSpawnPoint* spawn = area.playerStartPoint.Get())
        AddPost(parent, spawn->GetTransform(), kPlayerColor, true, 0.04f);  // thin: the camera looks past it
    for (const auto& cover : area.playerCoverPoints) {
        if (const game::PlayerCoverPoint* p = cover.Get())
            AddPost(parent, p->GetTransform(), kPlayerColor, false);
    }
    // The map key, not the point itself, decides the colour, here and in the cover loop below.
    for (const auto& [kind, points] : area.enemySpawnPoints) {
        for (const auto& point : points) {
            if (const game::EnemySpawnPoint* p = point.Get())
                AddPost(parent, p->GetTransform(), ColorOf(kind), true);
        }
    }
    for (const auto& [kind, points] : area.enemyCoverPoints) {
        for (const auto& point : points) {
            if (const game::EnemyCoverPoint* p = point.Get())
                AddPost(parent, p->GetTransform(), ColorOf(kind), false);
        }
    }
}

bool ShowBattleCamera(engine::GameObject* previewCamera) {
    game::CameraService& camera = game::CameraService::Instance();
    // Both checks come before any change, so a false result leaves the preview camera filming.
    if (camera.GetRig() == nullptr || camera.GetMainCamera() == nullptr) return false;
    // The battle camera is switched on before the preview camera goes off, so there is no moment
    // without a camera between the two.
    camera.ShowCamera(true);
    if (previewCamera != nullptr) previewCamera->SetActive(false);
    engine::Log::Info("app: the battle camera is shown");
    return true;
}

std::vector<std::shared_ptr<void>> InstallBattleCameraShow(bool keepPreviewCamera) {
    // TODO: the game flow's GameStart shows the battle camera and its GameMain hides it; until that game flow
    // exists the player build shows it and the main screen's notifications hide it.
    std::function<void()> build = std::move(game::LoadingCommand::Steps().buildPlayer);
    game::LoadingCommand::Steps().buildPlayer = [build, keepPreviewCamera] {
        // The earlier build has to run first, because ShowBattleCamera does nothing while the
        // camera rig is missing.
        if (build) build();
        // The name must match the one given in CreatePreviewCamera. When no such object is found,
        // the battle camera is still shown, since ShowBattleCamera accepts null.
        if (!keepPreviewCamera) ShowBattleCamera(engine::GameObject::Find("PreviewCamera"));
    };
    std::vector<std::shared_ptr<void>> tokens;
    // Puts back the step found at install time. A wrapper added later would be lost with it, so
    // such wrappers should be released in reverse order.
    tokens.push_back(std::shared_ptr<void>(
        nullptr, [build](void*) { game::LoadingCommand::Steps().buildPlayer = build; }));
    return tokens;
}

std::vector<std::shared_ptr<void>> InstallLevelPreview(engine::Runtime& /*runtime*/,
                                                       const LevelPreviewOptions& options) {
    std::vector<std::shared_ptr<void>> tokens;
    // Without a level the loading steps stay as they are.
    if (options.level <= 0) return tokens;

    // The preview camera films the area (there is no battle camera yet), then the player is built; the
    // loading command moves on to the enemies when the build has finished.
    game::LoadingCommand::Steps().buildPlayer = [showMarkers = options.showMarkers] {
        game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        CreatePreviewCamera(area);
        if (showMarkers) CreateMarkerPosts(area);
        game::PlayerService::Instance().BuildPlayer();
    };

    return tokens;
}

}  // namespace app
