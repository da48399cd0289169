/*
 * Maps each loading notification to the next move of its chain. A name that starts a stage runs a
 * replaceable step, and the matching "Finish" name moves on to the following stage. The command
 * itself holds no state: the steps belong to the process, and the loading screen and the scene
 * names are reached through GlobalState.
 */
#include "core/app/loading_command.h"

#include "core/app/app_facade.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_atlas_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

namespace {

// The singletons are fetched when a step runs, not when the table is built. The other six steps
// stay empty until something installs them.
LoadingSteps DefaultSteps() {
    LoadingSteps s;
    s.spritesInit = [] { SpriteAtlasService::Instance().Init(); };
    s.audioInit = [] { AudioService::Instance().Initialization(); };
    s.playSound = [](const char* name) { AudioService::Instance().PlaySound(name); };
    return s;
}

void Run(const std::function<void()>& step) {
    if (step) step();
}

// With no loading screen the amount is dropped and the chain carries on.
void AddPercent(int value) {
    if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->AddPercent(value);
}

}  // namespace

LoadingSteps& LoadingCommand::Steps() {
    static LoadingSteps steps = DefaultSteps();
    return steps;
}

void LoadingCommand::ResetSteps() {
    // Replaces the whole table, so steps installed by other services are cleared as well.
    Steps() = DefaultSteps();
}

void LoadingCommand::BindAll() {
    namespace N = AppNotification;
    for (std::string_view name :
         {N::LoadScene, N::LoadSceneFinish, N::LoadCamera, N::LoadCameraFinish, N::LoadPlayer,
          N::LoadPlayerFinish, N::LoadEnemy, N::LoadEnemyFinish, N::ClearLoading, N::RestartLoading,
          N::LoadSprites, N::LoadSpritesFinish, N::LoadAudio, N::LoadAudioFinish}) {
        AppFacade::BindCommand<LoadingCommand>(name);
    }
}

void LoadingCommand::Execute(INotification& notification) {
    namespace N = AppNotification;
    const std::string& name = notification.Name();
    LoadingSteps& steps = Steps();

    if (name == N::LoadCamera) {
        if (steps.cameraInit) {
            steps.cameraInit();
            AddPercent(33);
        } else {
            // Counted before the send, because the answer may run later stages inside this call.
            AddPercent(33);
            // No camera service yet: its template is "in place" at once.
            SendNotification(N::LoadCameraFinish);
        }
    } else if (name == N::LoadCameraFinish) {
        SendNotification(N::LoadSprites);
    } else if (name == N::LoadSprites) {
        Run(steps.spritesInit);
        AddPercent(33);
    } else if (name == N::LoadSpritesFinish) {
        SendNotification(N::LoadAudio);
    } else if (name == N::LoadAudio) {
        Run(steps.audioInit);
        AddPercent(34);
    } else if (name == N::LoadAudioFinish) {
        SendNotification(N::ClearLoading);
        Run(steps.enterMainScreenMission);
    } else if (name == N::LoadScene) {
        // The path comes from GlobalState, not from the notification, so SceneToLoad has to be set
        // before LoadScene is sent.
        if (LoadingScreen* screen = GlobalState::LoadingScreen.Get())
            screen->ChangeScene(GlobalState::SceneToLoad);
    } else if (name == N::LoadSceneFinish) {
        AddPercent(33);
        // Set before the step runs, so that sceneLoaded already sees the new scene's name.
        GlobalState::CurrentSceneName = GlobalState::SceneToLoad;
        Run(steps.sceneLoaded);
    } else if (name == N::LoadPlayer) {
        AddPercent(33);
        Run(steps.buildPlayer);
    } else if (name == N::LoadPlayerFinish) {
        SendNotification(N::LoadEnemy);
    } else if (name == N::LoadEnemy) {
        // 33 + 33 + 34 = 100: the bar is full when the enemies begin to load, not when they are
        // done.
        AddPercent(34);
        Run(steps.loadLevelEnemies);
    } else if (name == N::LoadEnemyFinish) {
        SendNotification(N::ClearLoading);
        if (steps.playSound) steps.playSound("battle_sound_Rp_go");
        Run(steps.closePopupIfLeftMain);
    } else if (name == N::ClearLoading) {
        // While the store review is open the screen stays up and the first load is not marked as
        // closed.
        if (RemoteConfigService::Instance().IsStoreReviewOpen()) return;
        if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) {
            // Hidden first, so the change from the first-load view to the scene view is not seen.
            screen->GetGameObject().SetActive(false);  // OnHidden runs here and shows 1 %
            screen->CloseFirstLoading();
        }
    } else if (name == N::RestartLoading) {
        // Joins the battle chain after the scene stage: no scene is loaded, and the percent starts
        // with that stage's 33.
        SendNotification(N::LoadSceneFinish);
    }
}

}  // namespace game
