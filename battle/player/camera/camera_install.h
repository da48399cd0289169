// battle/player/camera/camera_install.h: puts the battle camera into the game: registers the camera
// template's components, installs the loading chain's camera step (CameraService.Init), the camera's save
// step and the scene service's per-scene camera values.
//   game::InstallBattleCamera();  // once, by the composition root, before any bundle is read
#pragma once

namespace game {

// Registers BattleCameraRig, CameraShake and KillCam. Idempotent.
void RegisterCameraComponents();

// Registration, LoadingCommand::Steps().cameraInit, the "CameraService" save step of the game data
// service, and SceneService::Hooks().applySceneCameraParams. Idempotent.
void InstallBattleCamera();

}  // namespace game
