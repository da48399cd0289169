/*
 * Connects the battle camera to the game through callbacks that look up CameraService when they
 * run, not when they are installed. Component registration comes first, because the camera
 * template can only be built once its component names are known.
 */
#include "battle/player/camera/camera_install.h"

#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/camera_shake.h"
#include "battle/player/camera/kill_cam.h"
#include "battle/scene/scene_service.h"
#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "engine/core/component_registry.h"

namespace game {

void RegisterCameraComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // Each name is looked up first, so a repeated call leaves the existing registration in place
    // instead of adding it again.
    if (registry.Find("BattleCameraRig") == nullptr) registry.Register<BattleCameraRig>("BattleCameraRig");
    if (registry.Find("CameraShake") == nullptr) registry.Register<CameraShake>("CameraShake");
    if (registry.Find("KillCam") == nullptr) registry.Register<KillCam>("KillCam");
}

void InstallBattleCamera() {
    RegisterCameraComponents();
    LoadingCommand::Steps().cameraInit = [] { CameraService::Instance().Init(); };
    GameDataService::Instance().SetSaveHook("CameraService", [] { CameraService::Instance().Save(); });
    SceneService::Instance().Hooks().applySceneCameraParams = [](const SceneCameraParams& params) {
        CameraService::Instance().ApplySceneCameraParams(params);
    };
}

}  // namespace game
