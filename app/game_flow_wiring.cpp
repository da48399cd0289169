/*
 * Connects the battle's flow command, level services and result panel to menu, mission and shop
 * services through callbacks, and adds the app's level start, headless clock and delayed quit. The
 * callbacks look their services up when they run. Lasting effects are tied to returned or appended
 * tokens, so the caller decides how long they hold. The level start and the delayed quit both work
 * by polling in a Tick hook until their condition is met.
 */
#include "app/game_flow_wiring.h"

#include <utility>

#include "ads/ad_screen_state.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/flow/game/battle_result_report.h"
#include "battle/flow/game/game_flow_command.h"
#include "battle/flow/game/live_flow_actions.h"
#include "battle/flow/panels/result_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/battle_hint_service.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/mission_counter.h"
#include "core/data/wall_clock.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"
#include "meta/badges/badge_service.h"
#include "meta/menu/main_menu_mediator.h"
#include "meta/menu/main_menu_view.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/rewards/air_drop_service.h"
#include "meta/rewards/piggy_bank_service.h"
#include "progression/talents/attribute_upgrade_service.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_showcase.h"

namespace app {

namespace {

// Fixes the mission kind at wiring time, which turns the counting call into a step without
// parameters.
std::function<void()> CountMission(game::MissionKind kind) {
    return [kind] { game::DailyMissionService::Instance().AddMissionCount(kind); };
}

constexpr double kMaxAdWaitSeconds = 60.0;

}  // namespace

std::vector<std::shared_ptr<void>> InstallGameFlow(GameFlowWiringOptions options) {
    using game::FlowStep;
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(game::BindGameFlowCommand());

    // The steps are gathered here first; SetActions then takes ownership of the object, so a
    // SetStep call has to come before it.
    auto live = std::make_unique<game::LiveFlowActions>();
    // An empty function replaces the step, so the battle start still has something to call but no
    // camera is switched.
    if (options.keepPreviewCamera) live->SetStep(FlowStep::ShowBattleCamera, [] {});
    live->SetStep(FlowStep::ShowMainMenu, [] {
        game::PanelService::Instance().ShowPanelWithBody(game::MainMenuView::kTypeName,
                                                         game::MainMenuNotification::MainMenuInit);
    });
    live->SetStep(FlowStep::QueueAfterLogin, [] { game::PopupQueueService::Instance().QueueAfterLogin(); });
    live->SetStep(FlowStep::QueueAfterBattle, [] { game::PopupQueueService::Instance().QueueAfterBattle(); });
    live->SetStep(FlowStep::InitBadges, [] { game::BadgeService::Instance().Init(); });
    live->SetStep(FlowStep::HideWeaponShowcase, [] { game::WeaponShowcase::Instance().HideShowcase(); });
    live->SetStep(FlowStep::UnlockWeaponsByLevel,
                  [] { game::WeaponShopService::Instance().UnlockWeaponsByLevel(); });
    live->SetStep(FlowStep::AllowFreeAdUpgrade,
                  [] { game::AttributeUpgradeService::Instance().OnBattleStart(); });
    live->SetStep(FlowStep::PauseAirDrop, [] { game::AirDropService::Instance().PauseTimer(); });
    live->SetStep(FlowStep::RollPiggyDiamonds,
                  [] { (void)game::PiggyBankService::Instance().RollDiamonds(); });
    live->SetStep(FlowStep::CountReviveMission, CountMission(game::MissionKind::Revive));
    live->SetStep(FlowStep::CountLevelPassMission, CountMission(game::MissionKind::LevelPass));
    live->SetStep(FlowStep::CountEnterMainMission, CountMission(game::MissionKind::EnterMainScreen));
    // TODO: the skin showcase camera has no hide call yet; HideSkinShowcase stays empty until it has.
    // TODO: the enemy service has no serial-number reset yet; ResetEnemySerial stays empty until it has.
    game::GameFlowCommand::SetActions(std::move(live));

    game::LevelProgressService::Instance().SetRepeatedLossHook(
        [] { game::BattleHintService::Instance().ResetRunHintCount(); });
    // The pointer is null and just the deleter matters: it clears the hook when the last copy of
    // the token goes.
    tokens.push_back(std::shared_ptr<void>(
        nullptr, [](void*) { game::LevelProgressService::Instance().SetRepeatedLossHook({}); }));
    // The kill reward is shared by the battle's planned enemies.
    game::LevelRewardService::Instance().SetWaveCountSource(
        [] { return game::EnemyService::Instance().GetWaveCount(); });
    // This is a reference to the mediator's own hooks, so the assignments below take effect at
    // once. The token pushed at the end puts the whole struct back to its defaults.
    game::ResultPanelHooks& result = game::ResultMediator::Hooks();
    result.piggyTotal = [] { return game::PiggyBankService::Instance().GetStored(); };
    result.rolledDiamonds = [] { return game::PiggyBankService::Instance().GetRolled(); };
    result.isPiggyFull = [] { return game::PiggyBankService::Instance().IsFull(); };
    result.addPiggyDiamonds = [](int n) { game::PiggyBankService::Instance().AddDiamonds(n); };
    result.clearRoll = [] { game::PiggyBankService::Instance().ClearRoll(); };
    result.showPiggyBank = [] {
        game::PanelService::Instance().ShowPanelWithBody("PiggyBankView",
                                                         game::UiNotification::PiggyBankInit);
    };
    result.headKillCount = [] { return game::EnemyService::Instance().GetHeadKillCount(); };
    // TODO: the trial gun comes from the weapon trial service once its offer reaches the result panel.
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) { game::ResultMediator::Hooks() = {}; }));
    return tokens;
}

std::shared_ptr<void> StartLevelAfterFirstLoad(engine::Runtime& runtime, int level) {
    if (level <= 0) return nullptr;
    // The started flag lives in the lambda, which is why it is mutable. The hook stays installed
    // after the start and returns at once from then on, until its token is released.
    return runtime.AddHook(engine::FramePhase::Tick, [level, started = false]() mutable {
        if (started) return;
        // The handle can be empty, so a missing loading screen counts as not loaded yet and the
        // next tick tries again.
        const game::LoadingScreen* screen = game::GlobalState::LoadingScreen.Get();
        if (screen == nullptr || !screen->IsFirstLoadClosed()) return;
        // Set before the notification goes out, so the start cannot be repeated whatever GameStart
        // sets off.
        started = true;
        engine::Log::Info("app: opening level {}", level);
        // Level 1 before the tutorial battle is that battle: its step is set as the first lesson's tap does.
        game::TutorialService& tutorial = game::TutorialService::Instance();
        // A step already past FirstBattle is left alone, so a save with more progress is not set
        // back. With any level other than 1 the tutorial step is not touched either.
        if (level == 1 && tutorial.GetStep() <= game::TutorialStep::FirstBattle)
            tutorial.SetStep(game::TutorialStep::FirstBattle);
        // The level is chosen before GameStart is sent, so whoever handles the notification finds
        // it already selected.
        game::LevelProgressService::Instance().SelectLevel(level);
        game::Facade::Instance().SendNotification(game::AppNotification::GameStart);
    });
}

std::shared_ptr<void> InstallHeadlessWallClock(engine::Runtime& runtime) {
    // Read before the source is replaced: this one reading anchors all later times to the launch.
    const std::int64_t launchMs = game::WallClockNowMs();
    const engine::World& world = runtime.GetWorld();
    // With a launch at 1000000 ms and 2.5 s of unscaled time the source answers 1002500 ms.
    // Unscaled time keeps the clock independent of the game's time scale. The world is captured by
    // reference, so the token must be released before the runtime goes.
    game::SetWallClockSource([launchMs, &world] {
        return launchMs + static_cast<std::int64_t>(world.Time().unscaledTimeSeconds * 1000.0);
    });
    return std::shared_ptr<void>(nullptr, [](void*) { game::SetWallClockSource({}); });
}

// The returned function just records the request; the Tick hook does the quitting. If the tokens
// are released first, a request is recorded but nothing acts on it. Both closures hold the runtime
// by reference, so it has to outlive them.
std::function<void(int)> QuitOnceAdsClosed(engine::Runtime& runtime,
                                           std::vector<std::shared_ptr<void>>& tokens) {
    struct Pending {
        bool armed = false;
        int code = 0;
        double since = 0.0;
    };
    // Shared because the hook and the returned function both outlive this call and must see the
    // same request.
    auto pending = std::make_shared<Pending>();
    tokens.push_back(runtime.AddHook(engine::FramePhase::Tick, [pending, &runtime] {
        if (!pending->armed) return;
        const double waited = runtime.GetWorld().Time().unscaledTimeSeconds - pending->since;
        // With no ad up, the quit happens on the first tick that sees the request. With one up, a
        // wait of 59.9 s still returns here, while at 60 s the warning is logged and control falls
        // through to the quit.
        if (game::IsAdScreenBusy()) {
            if (waited < kMaxAdWaitSeconds) return;
            engine::Log::Warn("app: an ad is still up after {} s; quitting without its close",
                              kMaxAdWaitSeconds);
        }
        // Disarmed first, so one request leads to one RequestQuit.
        pending->armed = false;
        runtime.RequestQuit(pending->code);
    }));
    return [pending, &runtime](int code) {
        // While a request is pending, further ones are ignored: the first exit code stands and the
        // waiting time is not restarted.
        if (pending->armed) return;
        *pending = {.armed = true, .code = code, .since = runtime.GetWorld().Time().unscaledTimeSeconds};
        if (game::IsAdScreenBusy()) engine::Log::Info("app: the run ends once the ad on screen has closed");
    };
}

}  // namespace app
