/*
 * Wires the EnemyService singleton into the rest of the game and plans a level's waves.
 * InstallEnemyService points load steps, overlay lookups, player calls and tutorial calls at the
 * service, through lambdas that fetch the singleton when they run, and collects tokens whose
 * release takes that wiring out again. PlanSelectedLevel stands apart: it reseeds the battle's
 * random streams and then fills the wave planner. Two helpers work once a frame from engine hooks:
 * with skipWaves set, one fells wave enemies in Update, and the other samples the units into the
 * trace in LateUpdate.
 */
#include "battle/enemies/service/enemy_service_install.h"
#include "battle/enemies/types/enemy_type_install.h"

#include <chrono>
#include <map>
#include <string>

#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/service/battle_result_line.h"
#include "battle/enemies/service/enemy_bot_targets.h"
#include "battle/enemies/service/enemy_notifications.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/service/enemy_unit_adapter.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/enemies/waves/adaptive_difficulty_service.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/service/player_service.h"
#include "battle/player/unit/player_unit.h"
#include "battle/random/battle_random.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "battle/scene/overlays/overlay_space.h"
#include "battle/trace/battle_trace.h"
#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace game {

namespace {

// Turns an undo action into an owning handle. A shared_ptr built from a null pointer and a deleter
// still runs that deleter when its last owner goes, so undo runs exactly once; a unique_ptr would
// skip it on null.
std::shared_ptr<void> Token(std::function<void()> undo) {
    return std::shared_ptr<void>(nullptr, [undo = std::move(undo)](void*) { undo(); });
}

// Passes one shared template copy to the overlay that draws with it. Rows count from 1 while
// Shared counts from 0, so row 1 is looked up as value 0. A matched case returns at once; rows 16
// and 17 are compared by number after the switch, and a row that matches nothing is ignored.
void HandOverTemplate(int row, engine::GameObject* copy) {
    BattleOverlayService& overlays = BattleOverlayService::Instance();
    switch (static_cast<EnemyService::Shared>(row - 1)) {
        case EnemyService::Shared::DamageNumber:
            overlays.SetDamageNumberTemplate(copy);
            return;
        case EnemyService::Shared::EnemyBar:
            overlays.SetEnemyBarTemplate(copy);
            return;
        case EnemyService::Shared::PlayerBar:
            overlays.SetPlayerBarTemplate(copy);
            return;
        case EnemyService::Shared::OffscreenArrow:
            OffscreenIndicatorService::Instance().SetArrowTemplate(copy);
            return;
        case EnemyService::Shared::FireWarning:
            overlays.SetWarningTemplate(copy);
            return;
        case EnemyService::Shared::MissileTip:
            overlays.SetMissileTipTemplate(copy);
            return;
        default:
            break;
    }
    if (row == 16) overlays.SetWeakPointTemplate(copy);
    if (row == 17) overlays.SetBossHiddenTipTemplate(copy);
}

// Folds each unit's state changes and HP losses into the battle trace, read once a frame after the units
// have run. Raw ids never reach the trace: the recorder maps them to serial numbers.
class UnitTraceSampler {
public:
    void Sample() {
        BattleTrace& trace = BattleTrace::Instance();
        if (!trace.IsRecording()) return;
        EnemyService& service = EnemyService::Instance();
        // Walks both lists through their addresses, so neither is copied.
        for (const auto* list : {&service.LivingEnemies(), &service.BossUnits()}) {
            for (IPooledEnemy* pooled : *list) {
                const auto* adapter = dynamic_cast<const EnemyUnitAdapter*>(pooled);
                if (adapter == nullptr) continue;
                const EnemyUnit& unit = adapter->Unit();
                const int id = unit.GetGameObject().GetInstanceID();
                // A unit met for the first time gets a default entry with known false. Its state
                // is then recorded whatever it is, but no damage is, as there is no earlier HP to
                // compare with.
                Seen& seen = seen_[id];
                const int state = static_cast<int>(unit.StateValue);
                if (!seen.known || seen.state != state) trace.RecordState(id, state);
                // Only a drop counts. From 100 to 70 HP records 30; a later heal to 80 records
                // nothing, but becomes the new base, so a fall to 60 then records 20.
                if (seen.known && unit.Data.CurrentHp < seen.hp)
                    trace.RecordDamage(id, seen.hp - unit.Data.CurrentHp);
                seen = {true, state, unit.Data.CurrentHp};
            }
        }
    }
    void Clear() { seen_.clear(); }

private:
    // The unit as the previous sample left it.
    struct Seen {
        bool known = false;
        int state = 0;
        float hp = 0.0f;
    };
    std::map<int, Seen> seen_;
};

// The skip-waves debug road: a wave enemy that has dissolved in takes a killing body hit, so its death, the
// kill count and the boss warning run as in a won fight.
void FellPlacedWaveEnemies() {
    EnemyService& service = EnemyService::Instance();
    for (IPooledEnemy* pooled : service.LivingEnemies()) {
        // Waits until the unit is at least half dissolved in and its object is active: a dissolve
        // of 0.5 passes, 0.6 is left for a later frame.
        if (pooled->IsDead() || pooled->Dissolve() > 0.5f || !pooled->Object().ActiveInHierarchy()) continue;
        const auto* adapter = dynamic_cast<const EnemyUnitAdapter*>(pooled);
        if (adapter == nullptr) continue;
        EnemyUnit& unit = adapter->Unit();
        engine::Log::Debug("enemies: skipping the wave enemy {}", unit.GetUnitId());
        // One point more than the HP left, so the hit is bigger than what remains: a unit with 40
        // HP is dealt 41.
        unit.HurtNormal(unit.Data.CurrentHp + 1.0, false, false, unit.Position(), BodyPartKind::None);
        return;  // the living list changed under the loop; the next one falls next frame
    }
}

}  // namespace

// Must run after the level has been selected, since the level number is read here and goes into
// the seed.
void PlanSelectedLevel() {
    const engine::Runtime* runtime = engine::Runtime::Current();
    const std::uint64_t seed = runtime != nullptr ? runtime->Options().seed : 1;
    const int level = LevelProgressService::Instance().GetSelectedLevel();
    // Reseeding comes before Plan, so that random draws made while planning start from the fresh
    // streams and the same seed and level give the same draws.
    BattleRandom::Instance().Reseed(seed, level);
    const LevelEnemyConfigRow row = LevelConfigService::Instance().GetLevelEnemyConfig();
    EnemyWavePlanService& planner = EnemyWavePlanService::Instance();
    planner.Plan(row);
    engine::Log::Info("enemies: level {} plans {} enemies (boss HP {}), seed {}", level,
                      planner.GetPlannedEnemies().size(), planner.GetBossHp(), seed);
}

std::shared_ptr<IBotTargetSource> MakeEnemyBotTargets() {
    return std::make_shared<EnemyBotTargets>();
}

// The caller has to keep the returned tokens for as long as the wiring should hold: dropping them
// runs the undo actions at once. The component registrations have no token and stay.
std::vector<std::shared_ptr<void>> InstallEnemyService(const EnemyServiceInstallOptions& options) {
    std::vector<std::shared_ptr<void>> tokens;
    EnemyService& service = EnemyService::Instance();
    RegisterEnemyComponents();
    RegisterBossComponents();
    RegisterEnemyTypeComponents();

    // The load hook is keyed by name, so the token has to use the same name to replace it with an
    // empty one.
    GameDataService::Instance().SetLoadHook("EnemyService.Init", [] { EnemyService::Instance().Init(); });
    tokens.push_back(Token([] { GameDataService::Instance().SetLoadHook("EnemyService.Init", {}); }));

    if (options.enemies) {
        LoadingCommand::Steps().loadLevelEnemies = [] { EnemyService::Instance().LoadLevelEnemies(); };
    } else {
        // The step still has to announce that the enemies are loaded, though nothing was loaded,
        // or a listener for that notification would never hear it.
        LoadingCommand::Steps().loadLevelEnemies = [] {
            Facade::Instance().SendNotification(AppNotification::LoadEnemyFinish);
        };
    }
    tokens.push_back(Token([] { LoadingCommand::Steps().loadLevelEnemies = {}; }));

    OverlayHooks::SetUnitTransformLookup(
        [](std::string_view unitId) { return EnemyService::Instance().GetUnitTransform(unitId); });
    // A unit the service no longer finds counts as dead, so an overlay that outlives its unit gets
    // a plain answer instead of a null pointer.
    OverlayHooks::SetUnitDeadCheck([](const engine::GameObject& unit) {
        const IPooledEnemy* found = EnemyService::Instance().FindUnit(OverlayHooks::UnitIdOf(unit));
        return found == nullptr || found->IsDead();
    });
    tokens.push_back(Token([] {
        OverlayHooks::SetUnitTransformLookup({});
        OverlayHooks::SetUnitDeadCheck({});
    }));

    PlayerService& player = PlayerService::Instance();
    player.SetEnemySide(&service);
    // The hooks are read, changed in three fields and set back as a whole. Setting a fresh struct
    // would wipe the fields that others had filled.
    PlayerService::EnemyHooks enemyHooks = player.GetEnemyHooks();
    enemyHooks.resetCombo = [] { EnemyService::Instance().ResetCombo(); };
    enemyHooks.hideBombWarning = [] { EnemyService::Instance().HideBombWarning(); };
    enemyHooks.parkAllHitBlood = [] { EnemyService::Instance().ParkAllHitBlood(); };
    player.SetEnemyHooks(std::move(enemyHooks));
    // Undoes only what was set above: the enemy side goes back to null and the same three hooks
    // are emptied, again by read, change and set, so the other hooks survive.
    tokens.push_back(Token([] {
        PlayerService& p = PlayerService::Instance();
        p.SetEnemySide(nullptr);
        PlayerService::EnemyHooks h = p.GetEnemyHooks();
        h.resetCombo = {};
        h.hideBombWarning = {};
        h.parkAllHitBlood = {};
        p.SetEnemyHooks(std::move(h));
    }));

    // This is a reference to the service's own hooks, so each assignment below takes effect at
    // once and needs no setter call.
    EnemyServiceHooks& hooks = service.Hooks();
    hooks.overlayTemplate = HandOverTemplate;
    // Without a player unit the height is 0, so callers need no null check of their own.
    hooks.playerHeight = [] {
        const PlayerUnit* unit = PlayerService::Instance().GetPlayerUnit();
        return unit != nullptr ? unit->GetTransform().Position().y : 0.0f;
    };
    hooks.tutorialFirstStageDone = [] { return TutorialService::Instance().IsFirstStageDone(); };
    hooks.tutorialFirstContinueUsed = [] { return TutorialService::Instance().IsFirstContinueUsed(); };
    hooks.triggerTutorialBattleWave = [] { TutorialService::Instance().TriggerBattleWave(); };
    hooks.tutorialStep = [] { return TutorialService::Instance().GetStep(); };
    hooks.setTutorialStep = [](int step) { TutorialService::Instance().SetStep(step); };
    hooks.closeTutorialStageTip = [] { TutorialService::Instance().CloseStageTip(); };
    hooks.triggerTutorialBattleLesson = [] { TutorialService::Instance().TriggerBattleLesson(); };
    hooks.hideTutorialView = [] { PanelService::Instance().HidePanel("TutorialView"); };
    // The notification carries the transform's address and not a copy of its position, so a
    // receiver may use it only while the unit exists.
    hooks.tutorialEnemyAppeared = [](engine::Transform& unit) {
        Facade::Instance().SendNotification(GuidanceNotification::TutorialEnemyPos, BodyValue(&unit));
    };
    // Unlike the player's hooks, the whole struct is emptied here, including fields that this
    // function did not fill.
    tokens.push_back(Token([] { EnemyService::Instance().Hooks() = {}; }));

    // The way back: the hooks above let the enemy service call the tutorial, and these two let the
    // tutorial call the enemy service. Neither needs the other at construction.
    TutorialHooks& tutorial = TutorialService::Instance().Hooks();
    tutorial.placeTutorialEnemy = [] { EnemyService::Instance().PlaceTutorialEnemy(); };
    tutorial.spawnTutorialWaveTwo = [] { EnemyService::Instance().SpawnTutorialWaveTwo(); };
    tokens.push_back(Token([] {
        TutorialHooks& h = TutorialService::Instance().Hooks();
        h.placeTutorialEnemy = {};
        h.spawnTutorialWaveTwo = {};
    }));

    // Level progress asks for the mode at each call, so a change of difficulty mode shows without
    // a new install.
    LevelProgressService::Instance().SetModeChecks(
        [] { return AdaptiveDifficultyService::Instance().IsWinMode(); },
        [] { return AdaptiveDifficultyService::Instance().IsFailMode(); });
    tokens.push_back(Token([] { LevelProgressService::Instance().SetModeChecks({}, {}); }));

    // Levels 0 and 1 leave the planner's own source in place, and then there is no token to undo
    // it; level 2 and up answer true.
    if (options.level > 1) {
        // A later level opened from the command line jumps over the tutorial: it is played as that level.
        // Level 1 is the tutorial battle while that is still to come (the flow sets its step).
        EnemyWavePlanService::Instance().SetTutorialFinishedSource([] { return true; });
        tokens.push_back(Token([] { EnemyWavePlanService::Instance().SetTutorialFinishedSource({}); }));
    }

    tokens.push_back(BattleTrace::ListenToNotifications(
        {std::string(AppNotification::LoadEnemyFinish), std::string(AppNotification::GameSuccess),
         std::string(AppNotification::GameFail), std::string(EnemyNotification::BattleHudEnemyCount),
         std::string(EnemyNotification::BattleHudCombo), std::string(EnemyNotification::BattleHudBossWarning),
         std::string(PlayerNotification::BattleHudPlayerHp), std::string(PlayerNotification::BattleHudAmmo),
         std::string(PlayerNotification::BattleHudCoverHint)}));

    // Needs a running engine as well as the option; without a runtime there is no frame to hook
    // into and the option does nothing.
    if (engine::Runtime* runtime = engine::Runtime::Current(); runtime != nullptr && options.skipWaves)
        tokens.push_back(runtime->AddHook(engine::FramePhase::Update, [] { FellPlacedWaveEnemies(); }));

    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        // The hook's lambda shares ownership of the sampler, which keeps the last seen values
        // alive between frames and frees them with the hook. LateUpdate comes after Update, so a
        // hit dealt in Update shows in the same frame's sample.
        auto sampler = std::make_shared<UnitTraceSampler>();
        tokens.push_back(runtime->AddHook(engine::FramePhase::LateUpdate, [sampler] { sampler->Sample(); }));
    }

    // The result line, the trace hash and the headless exit are the game flow's (its result and main steps).
    return tokens;
}

}  // namespace game
