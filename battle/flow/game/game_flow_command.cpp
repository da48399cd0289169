/*
 * Turns each bound game-flow notification into a fixed sequence of steps on the one installed
 * GameFlowActions set, updating GlobalState along the way. Execute records the state and picks the
 * sequence by name; some sequences end by sending the next notification, so a success leads to the
 * result, a restart to a new start and a return to the main screen. IsPass and ContinueCount in
 * GlobalState carry facts from one notification to the next, because the command object keeps
 * none. The actions must be installed before a notification arrives for its steps to run.
 */
#include "battle/flow/game/game_flow_command.h"

#include <string>

#include "core/app/app_facade.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/core/log.h"

namespace game {

namespace {

struct FlowState {
    std::unique_ptr<GameFlowActions> actions;
};

// Built on first use and owns the installed actions, so the static methods and each command
// instance reach the same set.
FlowState& State() {
    static FlowState state;
    return state;
}

// A body that is no text compares unequal to every text.
bool BodyIs(const INotification& note, std::string_view text) {
    const std::string* body = note.Body().TryGet<std::string>();
    return body != nullptr && *body == text;
}

void Send(std::string_view name, BodyValue body = {}) {
    Facade::Instance().SendNotification(name, std::move(body));
}

void SignIn(GameFlowActions& a) {
    a.Run(FlowStep::RefreshDailyReset);
    a.Run(FlowStep::ShowMainMenu);
    a.Run(FlowStep::QueueAfterLogin);
    a.Run(FlowStep::InitBadges);
    a.Run(FlowStep::HideBattleCamera);
}

// IsPass goes back to false here and not in ResetBattle, so after a win GameFail stays blocked
// until the next GameStart. The waves are planned before the level scene is asked for.
void Start(GameFlowActions& a) {
    a.Run(FlowStep::ShowBannerIfOpen);
    a.Run(FlowStep::ShowBattleCamera);
    GlobalState::GameMode = GameModeKind::Campaign;
    GlobalState::IsPass = false;
    a.HidePanel("MainMenuView");
    a.HidePanel("LevelMapView");
    a.ShowPanel("BattleHudView", UiNotification::BattleHudInit, {});
    a.Run(FlowStep::HideWeaponShowcase);
    a.Run(FlowStep::HideSkinShowcase);
    a.Run(FlowStep::PlanWaves);
    a.Run(FlowStep::LoadLevelScene);
    // TODO: the battle-start skill offer runs here once its pop-up asks at the start of a battle.
    a.Run(FlowStep::PauseAirDrop);
    a.Run(FlowStep::PauseBgm);
    a.Run(FlowStep::UnloadMenuBgm);
    a.Run(FlowStep::StartBattleStats);
    a.Run(FlowStep::AllowFreeAdUpgrade);
    a.Run(FlowStep::UnpauseAudioListener);
    Send(UiNotification::ToastClear);
}

// Resumes for every GameContinue, then goes on only for the body "revive" on a level not yet
// passed. A plain unpause therefore neither respawns the player nor counts the mission.
void Continue(GameFlowActions& a, const INotification& note) {
    GameFlowCommand::ContinueBattle(a);
    if (!BodyIs(note, "revive") || GlobalState::IsPass) return;
    a.Run(FlowStep::RespawnPlayer);
    a.Run(FlowStep::CountReviveMission);
}

// The battle is paused before the choice, so enemies stand still both during the revive offer and
// on the final death. The count goes up when the offer is made, not when it is taken: with
// kMaxContinues at 1 the first fail sees 0 and may offer, the second sees 1 and kills the player.
void Fail(GameFlowActions& a) {
    a.HidePanel("PauseView");
    a.HidePanel("BattleSkillView");
    GameFlowCommand::PauseBattle(a);
    if (a.CanOfferContinue() && GlobalState::ContinueCount < GameFlowCommand::kMaxContinues) {
        GlobalState::ContinueCount += 1;
        a.RunAfter(GameFlowCommand::kReviveDelaySeconds, [] {
            // Looks the actions up again instead of capturing the reference, since the set may
            // have been removed during the delay.
            if (GameFlowActions* live = GameFlowCommand::Actions())
                live->ShowPanel("ReviveView", UiNotification::ReviveInit, {});
        });
        return;
    }
    a.Run(FlowStep::KillPlayer);
}

// IsPass is set first, so a late GameFail is dropped and Result reads a win. GameResult is sent
// last, after the win is recorded and the level advanced.
void Success(GameFlowActions& a) {
    GlobalState::IsPass = true;
    a.Run(FlowStep::CountLevelPassMission);
    a.Run(FlowStep::RecordWin);
    a.Run(FlowStep::AdvanceLevel);
    a.Run(FlowStep::RollPiggyDiamonds);
    Send(AppNotification::GameResult, BodyValue("success"));
}

void Result(GameFlowActions& a, const INotification& note) {
    // Mode 1 shows the interstitial here and mode 2 in Main; with another value the flow shows
    // none.
    if (a.BattleInterstitialMode() == 1 && !a.IsReviewMode()) a.Run(FlowStep::ShowBattleInterstitial);
    a.ShowPanel("ResultView", UiNotification::ResultInit, BodyValue(GlobalState::IsPass));
    a.Run(FlowStep::ResetAmbientLight);
    if (BodyIs(note, "fail"))
        GameFlowCommand::PauseBattle(a);
    else
        a.Run(FlowStep::PausePlayerMachines);
    GameFlowCommand::FinishBattle(a);
    a.Run(FlowStep::EndBattleStats);
    // A win was already recorded in Success, so just the loss is written here. The report comes
    // last, when the stats are closed and the outcome is recorded.
    if (!GlobalState::IsPass) a.Run(FlowStep::RecordLoss);
    a.Run(FlowStep::ReportResult);
}

void Main(GameFlowActions& a) {
    a.Run(FlowStep::RemoveBanner);
    a.Run(FlowStep::HideBattleCamera);
    // The tear-down comes before the menu steps, so the main menu is shown after the battle's
    // player, enemies and timers are gone.
    GameFlowCommand::ResetBattle(a);
    a.Run(FlowStep::ResetTrialWeapon);
    a.Run(FlowStep::PlayMenuBgm);
    a.Run(FlowStep::ShowMainMenu);
    if (a.BattleInterstitialMode() == 2) a.Run(FlowStep::ShowBattleInterstitial);
    a.Run(FlowStep::CountEnterMainMission);
    a.Run(FlowStep::ClearChallengingNewest);
    a.Run(FlowStep::UnlockWeaponsByLevel);
    a.Run(FlowStep::UnloadUnusedAssets);
}

}  // namespace

void GameFlowCommand::Execute(INotification& notification) {
    const std::string& name = notification.Name();
    // A fail timer that was already running when the level was passed must not offer a revive over the won
    // level, nor turn the state away from the win.
    if (name == AppNotification::GameFail && GlobalState::IsPass) {
        engine::Log::Info("flow: a fail after the level was passed is dropped");
        return;
    }
    // Written before the null check on the actions, so the state follows the notifications even
    // with no steps installed. An empty name is stored too, but runs nothing.
    GlobalState::GameState = name;
    if (name.empty()) return;
    GameFlowActions* actions = Actions();
    if (actions == nullptr) return;
    GameFlowActions& a = *actions;

    if (name == AppNotification::GameSignIn) {
        SignIn(a);
    } else if (name == AppNotification::GameStart) {
        Start(a);
    } else if (name == AppNotification::GamePause) {
        PauseBattle(a);
    } else if (name == AppNotification::GameContinue) {
        Continue(a, notification);
    } else if (name == AppNotification::GameFail) {
        Fail(a);
    } else if (name == AppNotification::GameSuccess) {
        Success(a);
    } else if (name == AppNotification::GameResult) {
        Result(a, notification);
    } else if (name == AppNotification::GameMain) {
        Main(a);
    } else if (name == AppNotification::GameRestart) {
        ResetBattle(a);
        Send(AppNotification::GameStart);
    } else if (name == AppNotification::GameReturn) {
        // Leaving mid-battle skips Result, so no loss is recorded and no result reported; GameMain
        // then does the tear-down.
        FinishBattle(a);
        Send(AppNotification::GameMain);
    }
}

// State machines shut down before the player and enemies they drive are removed. Leaving the scene
// comes last, once the services have let go of the battle.
void GameFlowCommand::ResetBattle(GameFlowActions& a) {
    a.Run(FlowStep::ResetTimeScale);
    a.Run(FlowStep::StopBattleAudio);
    a.Run(FlowStep::ParkBulletHoles);
    a.Run(FlowStep::ShutdownEnemyMachines);
    a.Run(FlowStep::ShutdownPlayerMachines);
    a.Run(FlowStep::ResetOverlays);
    a.Run(FlowStep::ResetIndicators);
    a.Run(FlowStep::TearDownPlayer);
    a.Run(FlowStep::DestroyEnemies);
    a.Run(FlowStep::ResetCamera);
    GlobalState::ContinueCount = 0;
    // The lost battle's named timers would otherwise fire into the replay on its first resume.
    a.Run(FlowStep::CancelNamedTimers);
    a.Run(FlowStep::ResetBattleGold);
    a.Run(FlowStep::ResetBattleSkills);
    a.Run(FlowStep::LeaveLevelScene);
}

// ContinueBattle undoes exactly these three steps, so a step added to one needs its counterpart in
// the other. The player's machines are not included.
void GameFlowCommand::PauseBattle(GameFlowActions& a) {
    a.Run(FlowStep::PauseEnemyMachines);
    a.Run(FlowStep::PauseEnemies);
    a.Run(FlowStep::PauseNamedTimers);
}

void GameFlowCommand::ContinueBattle(GameFlowActions& a) {
    a.Run(FlowStep::ResumeEnemyMachines);
    a.Run(FlowStep::ResumeEnemies);
    a.Run(FlowStep::ResumeNamedTimers);
}

void GameFlowCommand::FinishBattle(GameFlowActions& a) {
    a.HidePanel("BattleHudView");
    a.HidePanel("PauseView");
    a.HidePanel("BattleSkillView");
    a.Run(FlowStep::ResetEnemySerial);
    a.Run(FlowStep::QueueAfterBattle);
}

void GameFlowCommand::SetActions(std::unique_ptr<GameFlowActions> actions) {
    State().actions = std::move(actions);
}

GameFlowActions* GameFlowCommand::Actions() {
    return State().actions.get();
}

std::shared_ptr<void> BindGameFlowCommand() {
    for (std::string_view name :
         {AppNotification::GameStart, AppNotification::GameFail, AppNotification::GameContinue,
          AppNotification::GameResult, AppNotification::GameMain, AppNotification::GameSuccess,
          AppNotification::GamePause, AppNotification::GameRestart, AppNotification::GameSignIn,
          AppNotification::GameReturn})
        AppFacade::BindCommand<GameFlowCommand>(name);
    LoadingScreen::OnSceneLoadFailed() = [](const std::string& scenePath) {
        engine::Log::Warn("flow: the level scene '{}' did not load; back to the main screen", scenePath);
        Facade::Instance().SendNotification(AppNotification::GameMain);
    };
    // A shared_ptr built with a deleter runs it even for a null pointer, so dropping the last copy
    // of this token clears the load handler and the actions. The caller must hold it for as long
    // as the flow should work.
    return std::shared_ptr<void>(nullptr, [](void*) {
        LoadingScreen::OnSceneLoadFailed() = {};
        GameFlowCommand::SetActions(nullptr);
    });
}

}  // namespace game
