// battle/flow/game/game_flow_actions.h: every call the game flow makes into other services, one step at a
// time, so the flow's order can be read and tested apart from the services it drives. The composition root
// installs the live set; tests install a recorder.
#pragma once

#include <functional>
#include <string_view>

#include "core/framework/body_value.h"

namespace game {

// The steps the game flow runs, named after what they do.
enum class FlowStep {
    // Main screen
    RefreshDailyReset,  // DailyResetService.RefreshIfDue
    ShowMainMenu,       // MainMenuView with MainMenuInit and no body
    QueueAfterLogin,    // PopupQueueService.QueueAfterLogin
    InitBadges,         // BadgeService.Init
    ShowBattleCamera,   // CameraService.ShowCamera(true)
    HideBattleCamera,   // CameraService.ShowCamera(false)
    // Battle start
    ShowBannerIfOpen,      // AdService.ShowBanner("2", "") once the banner level is reached
    HideWeaponShowcase,    // WeaponShopService.HideShowcase
    HideSkinShowcase,      // SkinShopService.HideShowcaseCamera
    PlanWaves,             // EnemyWavePlanService.Plan with the selected level's enemy row
    LoadLevelScene,        // SceneService.LoadLevelScene
    PauseAirDrop,          // AirDropService.PauseTimer
    PauseBgm,              // AudioService.PauseBgm
    UnloadMenuBgm,         // AudioService.UnloadMenuBgm
    StartBattleStats,      // PlayStatsService.StartBattle with the level's enemy count
    AllowFreeAdUpgrade,    // the talent upgrade's free-ad flag = true
    UnpauseAudioListener,  // the audio listener runs again
    ResetBattleSkills,     // BattleSkillService.ResetSkills
    // Pause and continue
    PauseEnemyMachines,   // FsmManager.Pause on the enemy machines
    PauseEnemies,         // EnemyService.Pause
    PauseNamedTimers,     // NamedTimerService.PauseAll
    ResumeEnemyMachines,  // FsmManager.Resume on the enemy machines
    ResumeEnemies,        // EnemyService.Resume
    ResumeNamedTimers,    // NamedTimerService.ResumeAll
    PausePlayerMachines,  // FsmManager.Pause on the player's machines
    RespawnPlayer,        // PlayerService revive: full health and magazine, invincibility
    CountReviveMission,   // DailyMissionService.AddMissionCount(Revive)
    KillPlayer,           // PlayerService.Die
    // Battle end
    CountLevelPassMission,   // DailyMissionService.AddMissionCount(LevelPass)
    RecordWin,               // LevelProgressService.RecordResult(true)
    RecordLoss,              // LevelProgressService.RecordResult(false)
    AdvanceLevel,            // LevelProgressService.AdvanceLevel
    RollPiggyDiamonds,       // PiggyBankService.RollDiamonds
    ShowBattleInterstitial,  // InterstitialPacingService.CheckAndShowBattle
    ResetAmbientLight,       // LoadingScreen.ResetAmbientLight
    ResetEnemySerial,        // EnemyService.NextSerialNumber = 1
    QueueAfterBattle,        // PopupQueueService.QueueAfterBattle
    EndBattleStats,          // PlayStatsService.EndBattle
    ReportResult,            // the harness's result line, once per battle
    // Back to the main screen
    RemoveBanner,            // AdService.RemoveBanner
    ResetTrialWeapon,        // PlayerService.ResetTrialWeapon
    PlayMenuBgm,             // AudioService.PlayBgm("bgm_sound_Rp_main1", -1)
    CountEnterMainMission,   // DailyMissionService.AddMissionCount(EnterMainScreen)
    ClearChallengingNewest,  // LevelProgressService: the newest-level flag off
    UnlockWeaponsByLevel,    // WeaponShopService.UnlockWeaponsByLevel
    UnloadUnusedAssets,      // AssetBundleManager.UnloadUnusedBundles(false), then the engine's unload
    // Battle tear-down
    ResetTimeScale,          // time scale 1
    StopBattleAudio,         // AudioService.StopAllSounds
    ParkBulletHoles,         // BulletHoleService.ParkAll
    ShutdownEnemyMachines,   // FsmManager.Shutdown on the enemy machines
    ShutdownPlayerMachines,  // FsmManager.Shutdown on the player's machines
    ResetOverlays,           // BattleOverlayService.ResetAll
    ResetIndicators,         // OffscreenIndicatorService.ResetAll
    TearDownPlayer,          // PlayerService.TearDown
    DestroyEnemies,          // EnemyService.DestroyAll
    ResetCamera,             // CameraService.Reset
    CancelNamedTimers,       // NamedTimerService.CancelAll
    ResetBattleGold,         // WalletService.ResetBattleGold
    LeaveLevelScene,         // LoadingScreen.LoadTransitionScene(current scene), loaded asynchronously
};

// The step's name as tests and logs print it.
[[nodiscard]] std::string_view FlowStepName(FlowStep step);

class GameFlowActions {
public:
    virtual ~GameFlowActions() = default;

    // Questions the flow asks.
    [[nodiscard]] virtual bool CanOfferContinue() = 0;  // EnemyService.CanOfferContinue
    [[nodiscard]] virtual int
    BattleInterstitialMode() = 0;                   // remote: 1 after the battle, 2 on the main screen
    [[nodiscard]] virtual bool IsReviewMode() = 0;  // the remote review switch

    virtual void Run(FlowStep step) = 0;
    // PanelService.ShowPanelWithBody and HidePanel.
    virtual void ShowPanel(std::string_view panel, std::string_view notification, BodyValue body) = 0;
    virtual void HidePanel(std::string_view panel) = 0;
    // A plain one-shot timer on scaled game time (not a named timer: pausing those does not stop it).
    virtual void RunAfter(float seconds, std::function<void()> action) = 0;
};

}  // namespace game
