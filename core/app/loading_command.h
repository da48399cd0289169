// core/app/loading_command.h: the command of the loading notifications: chains the first load (camera,
// sprites, sounds) and a battle load (scene, player, enemies), adds 33, 33 and 34 to the loading screen's
// percent, and hides the loading screen when a chain ends.
#pragma once

#include <functional>

#include "core/framework/simple_command.h"

namespace game {

// Steps owned by other services, each installed by its service. A step left empty is skipped, except the
// camera's, which answers LoadCameraFinish at once so the first load still reaches ClearLoading.
// TODO: the camera, scene, player and enemy services are missing, so nothing installs their steps yet.
struct LoadingSteps {
    std::function<void()> cameraInit;              // CameraService.Init
    std::function<void()> sceneLoaded;             // SceneService.OnSceneLoaded
    std::function<void()> buildPlayer;             // PlayerService.BuildPlayer
    std::function<void()> loadLevelEnemies;        // EnemyService.LoadLevelEnemies
    std::function<void()> enterMainScreenMission;  // DailyMissionService.AddMissionCount(EnterMainScreen)
    std::function<void()> closePopupIfLeftMain;    // PopupQueueService.CloseIfLeftMain
    std::function<void()> spritesInit;             // default: SpriteAtlasService.Init
    std::function<void()> audioInit;               // default: AudioService.Initialization
    std::function<void(const char*)> playSound;    // default: AudioService.PlaySound
};

class LoadingCommand final : public SimpleCommand {
public:
    void Execute(INotification& notification) override;

    // The process's steps (tests replace them; ResetSteps puts the defaults back).
    static LoadingSteps& Steps();
    static void ResetSteps();
    // Binds this command to the 14 loading names of the facade's table (before the facade is built).
    static void BindAll();
};

}  // namespace game
