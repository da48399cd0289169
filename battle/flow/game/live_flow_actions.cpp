/*
 * Carries out the flow's steps on the running game's services. Run looks first for a hook stored
 * under the step's number and otherwise falls through to a built-in switch, so the composition
 * root can add or replace single steps without touching the flow. Panels, remote switches and the
 * continue question go straight to their services, the last unless a rule was set. Apart from the
 * hooks, that rule and the one delayed-action timer, the object holds no state; the services do.
 */
#include "battle/flow/game/live_flow_actions.h"

#include <string>

#include "ads/ad_service.h"
#include "ads/interstitial_pacing_service.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/service/enemy_service_install.h"
#include "battle/flow/skills/battle_skill_service.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/service/player_service.h"
#include "battle/player/visuals/bullet_hole_service.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "battle/scene/scene_service.h"
#include "core/app/game_bootstrap.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/daily_reset_service.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/named_timer_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/fsm_manager.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

namespace {

// The enum value is the slot in hooks_: RefreshDailyReset is 0 and LeaveLevelScene the last.
// kStepCount is computed from LeaveLevelScene, so a step placed after it in the enum would index
// past the array.
constexpr std::size_t IndexOf(FlowStep step) {
    return static_cast<std::size_t>(step);
}

// Takes the FsmManager method to call, so pause, resume and shutdown share one null check. With no
// enemy manager present the step does nothing.
void OnEnemyMachines(void (FsmManager::*act)()) {
    if (FsmManager* manager = GameBootstrap::EnemyFsmManager()) (manager->*act)();
}

// The same for the player's manager, which is separate: PauseBattle can stop the enemies without
// stopping the player's machines.
void OnPlayerMachines(void (FsmManager::*act)()) {
    if (FsmManager* manager = GameBootstrap::PlayerFsmManager()) (manager->*act)();
}

}  // namespace

// The hook takes the place of the built-in step and does not run in addition to it; a hook that
// still wants the built-in effect has to produce it itself. A later call for the same step
// overwrites the earlier one.
void LiveFlowActions::SetStep(FlowStep step, std::function<void()> action) {
    hooks_[IndexOf(step)] = std::move(action);
}

bool LiveFlowActions::CanOfferContinue() {
    // A rule set through SetContinueRule fully replaces the enemy service's answer. Fail still
    // applies its own limit on the number of continues afterwards.
    return canOffer_ ? canOffer_() : EnemyService::Instance().CanOfferContinue();
}

// Asked anew on each call and not cached here, so Result and Main each see the value that holds at
// that moment.
int LiveFlowActions::BattleInterstitialMode() {
    return RemoteConfigService::Instance().GetBattleInterstitialMode();
}

bool LiveFlowActions::IsReviewMode() {
    return RemoteConfigService::Instance().IsReviewMode();
}

void LiveFlowActions::Run(FlowStep step) {
    // An empty std::function tests false, which is how an unset hook leads to the built-in step.
    // The reference points into hooks_, so a hook must not call SetStep for its own step while it
    // runs.
    if (const std::function<void()>& hook = hooks_[IndexOf(step)]) {
        hook();
        return;
    }
    RunBuiltIn(step);
}

void LiveFlowActions::ShowPanel(std::string_view panel, std::string_view notification, BodyValue body) {
    PanelService::Instance().ShowPanelWithBody(panel, notification, std::move(body));
}

void LiveFlowActions::HidePanel(std::string_view panel) {
    PanelService::Instance().HidePanel(panel);
}

void LiveFlowActions::RunAfter(float seconds, std::function<void()> action) {
    // The timer is held in a member because it has to outlast this call. There is one slot, so a
    // second RunAfter replaces the handle of the first.
    reviveTimer_ = engine::Timers().Once(seconds, std::move(action));
}

// Static, because the built-in steps need nothing from the object, just the services. The default
// branch also takes in a newly added FlowStep, so forgetting its case gives no compiler warning
// and the step silently does nothing.
void LiveFlowActions::RunBuiltIn(FlowStep step) {
    switch (step) {
        // The return value is dropped on purpose: the flow goes on the same way whether or not a
        // reset was due.
        case FlowStep::RefreshDailyReset:
            (void)DailyResetService::Instance().RefreshIfDue();
            break;
        case FlowStep::ShowBattleCamera:
            CameraService::Instance().ShowCamera(true);
            break;
        case FlowStep::HideBattleCamera:
            CameraService::Instance().ShowCamera(false);
            break;
        // The unlock check lives here, not in the flow, which asks for the banner at every battle
        // start. RemoveBanner has no such check and runs on every return to the main screen.
        case FlowStep::ShowBannerIfOpen:
            if (FeatureUnlockService::Instance().IsBannerOpen())
                AdService::Instance().ShowBanner(GlobalState::AdBannerId, "");
            break;
        case FlowStep::PlanWaves:
            PlanSelectedLevel();  // the battle's random streams restart with the run's seed first
            break;
        case FlowStep::LoadLevelScene:
            SceneService::Instance().LoadLevelScene();
            break;
        case FlowStep::PauseBgm:
            AudioService::Instance().PauseBgm();
            break;
        case FlowStep::UnloadMenuBgm:
            AudioService::Instance().UnloadMenuBgm();
            break;
        // The wave count is read when the step runs; Start runs PlanWaves earlier in the same
        // sequence.
        case FlowStep::StartBattleStats:
            PlayStatsService::Instance().StartBattle(EnemyService::Instance().GetWaveCount());
            break;
        case FlowStep::UnpauseAudioListener:
            engine::Audio().SetListenerPaused(false);
            break;
        case FlowStep::ResetBattleSkills:
            BattleSkillService::Instance().ResetSkills();
            break;
        case FlowStep::PauseEnemyMachines:
            OnEnemyMachines(&FsmManager::Pause);
            break;
        case FlowStep::ResumeEnemyMachines:
            OnEnemyMachines(&FsmManager::Resume);
            break;
        case FlowStep::ShutdownEnemyMachines:
            OnEnemyMachines(&FsmManager::Shutdown);
            break;
        // Result uses this when its body is not "fail"; for a fail it runs PauseBattle instead.
        case FlowStep::PausePlayerMachines:
            OnPlayerMachines(&FsmManager::Pause);
            break;
        case FlowStep::ShutdownPlayerMachines:
            OnPlayerMachines(&FsmManager::Shutdown);
            break;
        case FlowStep::PauseNamedTimers:
            NamedTimerService::Instance().PauseAll();
            break;
        case FlowStep::ResumeNamedTimers:
            NamedTimerService::Instance().ResumeAll();
            break;
        // Unlike PauseNamedTimers, this cannot be undone by a resume. ResetBattle uses it so that
        // no timer crosses into the next battle.
        case FlowStep::CancelNamedTimers:
            NamedTimerService::Instance().CancelAll();
            break;
        case FlowStep::PauseEnemies:
            EnemyService::Instance().Pause();
            break;
        case FlowStep::ResumeEnemies:
            EnemyService::Instance().Resume();
            break;
        case FlowStep::DestroyEnemies:
            EnemyService::Instance().DestroyAll();
            break;
        case FlowStep::RespawnPlayer:
            PlayerService::Instance().Respawn();
            break;
        case FlowStep::KillPlayer:
            PlayerService::Instance().Die();
            break;
        case FlowStep::RecordWin:
            LevelProgressService::Instance().RecordResult(true);
            break;
        case FlowStep::RecordLoss:
            LevelProgressService::Instance().RecordResult(false);
            break;
        case FlowStep::AdvanceLevel:
            LevelProgressService::Instance().AdvanceLevel();
            break;
        // Both interstitial modes end in this call; the mode decides when the flow asks, and the
        // pacing service has its own check before showing.
        case FlowStep::ShowBattleInterstitial:
            InterstitialPacingService::Instance().CheckAndShowBattle();
            break;
        case FlowStep::ResetAmbientLight:
            LoadingScreen::ResetAmbientLight();
            break;
        case FlowStep::EndBattleStats:
            PlayStatsService::Instance().EndBattle();
            break;
        case FlowStep::RemoveBanner:
            AdService::Instance().RemoveBanner();
            break;
        case FlowStep::ResetTrialWeapon:
            PlayerService::Instance().ResetTrialWeapon();
            break;
        case FlowStep::PlayMenuBgm:
            // The same text as GameFlowCommand::kMenuBgm, written out again, so a change of tune
            // has to be made in both places.
            AudioService::Instance().PlayBgm("bgm_sound_Rp_main1", -1.0f);
            break;
        case FlowStep::ClearChallengingNewest:
            LevelProgressService::Instance().SetChallengingNewestLevel(false);
            break;
        case FlowStep::UnloadUnusedAssets:
            AssetBundleManager::Instance().UnloadUnusedBundles(false);
            break;
        case FlowStep::ResetTimeScale:
            // Without a current world there is no clock to reset, and the step is skipped.
            if (engine::World* world = engine::World::Current()) world->Clock().SetTimeScale(1.0f);
            break;
        case FlowStep::StopBattleAudio:
            AudioService::Instance().StopAllSounds();
            break;
        case FlowStep::ParkBulletHoles:
            BulletHoleService::Instance().ParkAll();
            break;
        case FlowStep::ResetOverlays:
            BattleOverlayService::Instance().ResetAll();
            break;
        case FlowStep::ResetIndicators:
            OffscreenIndicatorService::Instance().ResetAll();
            break;
        case FlowStep::TearDownPlayer:
            PlayerService::Instance().TearDown();
            break;
        case FlowStep::ResetCamera:
            CameraService::Instance().Reset();
            break;
        case FlowStep::ResetBattleGold:
            WalletService::Instance().ResetBattleGold();
            break;
        // Main still runs its menu steps after this one, and GameRestart sends GameStart after it,
        // so the code that follows relies on the load not finishing inside the call. With no
        // loading screen registered the current scene stays.
        case FlowStep::LeaveLevelScene:
            // Asynchronous: a synchronous single-mode load from inside a notification would destroy the
            // objects whose callback is still running.
            if (LoadingScreen* screen = GlobalState::LoadingScreen.Get())
                screen->LoadTransitionScene(GlobalState::CurrentSceneName);
            break;
        default:
            // The menus, missions, shops, pop-ups and the enemy side: installed as hooks by the composition
            // root; without one the step has nothing to do.
            break;
    }
}

}  // namespace game
