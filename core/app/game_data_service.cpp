/*
 * Runs the game's loading and saving as two fixed tables of named steps. Init walks the load table
 * and Save walks the save table, telling the observer, if there is one, each step's name before
 * running it. A step either calls a core service directly or looks up a hook that a higher module
 * installed under a name, so core needs no knowledge of that module. Balances and sound switches
 * pass between SaveDataStore and GlobalState in both directions. Hooks must be installed before
 * the walk that should run them, and Save ends by writing the preferences to disk.
 */
#include "core/app/game_data_service.h"

#include "core/data/daily_reset_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/save_data_store.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace game {

namespace {

// The name is what the observer and the order lists see. A hook row repeats its name inside the
// lambda, and that second copy is the lookup key, so both must be changed together. The lambdas
// capture nothing, which lets them become plain function pointers in a constexpr table.
struct Step {
    const char* name;
    void (*run)();
};

// TODO: add the rows of the services that are still missing, at these places:
// load: AttributeUpgradeService.Init before DailyMissionService; WeaponTrialService,
// BattleHintService after AirDropService beside the pacing rows.
// A row of a service above core/ runs the hook installed under its name (GameDataService::SetLoadHook).
constexpr Step kLoadSteps[] = {
    {"SaveDataStore",
     [] {
         // First in the table, so every later step already finds the saved balances and switches
         // in GlobalState. StorePurchaseGrants at the end depends on this: if the copy ran after
         // it, the granted amounts would be overwritten by the stored ones.
         const SaveDataStore& store = SaveDataStore::Instance();
         GlobalState::Gold = store.GetGold();
         GlobalState::Diamonds = store.GetDiamonds();
         GlobalState::IsSoundOn = store.GetSoundOn();
         GlobalState::IsShakeOn = store.GetShakeOn();
         GlobalState::IsMusicOn = store.GetMusicOn();
     }},
    {"PlayStatsService", [] { PlayStatsService::Instance().Init(); }},
    {"LevelProgressService", [] { LevelProgressService::Instance().Load(); }},
    {"PiggyBankService", [] { GameDataService::Instance().RunLoadHook("PiggyBankService"); }},
    {"OnlineGoldPoolService", [] { GameDataService::Instance().RunLoadHook("OnlineGoldPoolService"); }},
    {"PlayerService.LoadData", [] { GameDataService::Instance().RunLoadHook("PlayerService.LoadData"); }},
    {"EnemyService.Init", [] { GameDataService::Instance().RunLoadHook("EnemyService.Init"); }},
    {"DailyMissionService", [] { GameDataService::Instance().RunLoadHook("DailyMissionService"); }},
    {"DiamondShopService", [] { GameDataService::Instance().RunLoadHook("DiamondShopService"); }},
    {"DailyResetService", [] { DailyResetService::Instance().Load(); }},
    {"AirDropService", [] { GameDataService::Instance().RunLoadHook("AirDropService"); }},
    {"RateAppService", [] { GameDataService::Instance().RunLoadHook("RateAppService"); }},
    {"InterstitialPacingService.InitConfig",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitConfig"); }},
    {"InterstitialPacingService.InitTimestamp",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitTimestamp"); }},
    {"FreeDiamondService", [] { GameDataService::Instance().RunLoadHook("FreeDiamondService"); }},
    {"OnlineBoxService", [] { GameDataService::Instance().RunLoadHook("OnlineBoxService"); }},
    {"SignInService", [] { GameDataService::Instance().RunLoadHook("SignInService"); }},
    {"TutorialService", [] { GameDataService::Instance().RunLoadHook("TutorialService"); }},
    {"BattleSkillService", [] { GameDataService::Instance().RunLoadHook("BattleSkillService"); }},
    {"StaminaService", [] { GameDataService::Instance().RunLoadHook("StaminaService"); }},
    {"LevelRewardService", [] { LevelRewardService::Instance().Init(); }},
    {"CrossPromoteService.LoadRewards",
     [] { GameDataService::Instance().RunLoadHook("CrossPromoteService.LoadRewards"); }},
    // Last: a purchase the store still holds as pending is granted over the loaded balances.
    {"StorePurchaseGrants", [] { GameDataService::Instance().RunLoadHook("StorePurchaseGrants"); }},
};

// Save order; later rows: AttributeUpgradeService before DailyResetService; WeaponTrialService before
// FreeDiamondService; WeaponShopService before CameraService;
// BattleHintService between TutorialService and BattleSkillService.
constexpr Step kSaveSteps[] = {
    // First: rewards still flying to their counters are credited before the balances are written.
    {"CurrencyAnimCommand", [] { GameDataService::Instance().RunSaveHook("CurrencyAnimCommand"); }},
    {"SaveDataStore",
     [] {
         // The mirror of the load step: GlobalState holds the live values during play, and this
         // copies them back to the store. A value added to one of the two steps needs its
         // counterpart in the other, or it will be lost or reset at the next launch.
         SaveDataStore& store = SaveDataStore::Instance();
         store.SetGold(GlobalState::Gold);
         store.SetDiamonds(GlobalState::Diamonds);
         store.SetShakeOn(GlobalState::IsShakeOn);
         store.SetSoundOn(GlobalState::IsSoundOn);
         store.SetMusicOn(GlobalState::IsMusicOn);
     }},
    {"PlayStatsService", [] { PlayStatsService::Instance().Save(); }},
    {"LevelProgressService", [] { LevelProgressService::Instance().Save(); }},
    {"PiggyBankService", [] { GameDataService::Instance().RunSaveHook("PiggyBankService"); }},
    {"OnlineGoldPoolService", [] { GameDataService::Instance().RunSaveHook("OnlineGoldPoolService"); }},
    {"PlayerService.StoreData", [] { GameDataService::Instance().RunSaveHook("PlayerService.StoreData"); }},
    {"StaminaService", [] { GameDataService::Instance().RunSaveHook("StaminaService"); }},
    {"DailyResetService", [] { DailyResetService::Instance().Save(); }},
    {"FreeDiamondService", [] { GameDataService::Instance().RunSaveHook("FreeDiamondService"); }},
    {"AirDropService", [] { GameDataService::Instance().RunSaveHook("AirDropService"); }},
    {"CameraService", [] { GameDataService::Instance().RunSaveHook("CameraService"); }},
    {"DailyMissionService", [] { GameDataService::Instance().RunSaveHook("DailyMissionService"); }},
    {"RateAppService", [] { GameDataService::Instance().RunSaveHook("RateAppService"); }},
    {"TutorialService", [] { GameDataService::Instance().RunSaveHook("TutorialService"); }},
    {"BattleSkillService", [] { GameDataService::Instance().RunSaveHook("BattleSkillService"); }},
    {"OnlineBoxService", [] { GameDataService::Instance().RunSaveHook("OnlineBoxService"); }},
    {"SignInService", [] { GameDataService::Instance().RunSaveHook("SignInService"); }},
    {"DiamondShopService", [] { GameDataService::Instance().RunSaveHook("DiamondShopService"); }},
};

// N is deduced from the array, so a row added to either table shows up in its list without a count
// to maintain.
template <std::size_t N>
std::vector<std::string> NamesOf(const Step (&steps)[N]) {
    std::vector<std::string> out;
    for (const Step& s : steps) out.emplace_back(s.name);
    return out;
}

}  // namespace

// Load and save hooks live in separate maps, so one name such as "PiggyBankService" can carry both
// without a clash. Some names differ between the tables: "PlayerService.LoadData" loads and
// "PlayerService.StoreData" saves.
void GameDataService::SetLoadHook(std::string_view step, std::function<void()> load) {
    SetHook(loadHooks_, step, std::move(load));
}

void GameDataService::SetSaveHook(std::string_view step, std::function<void()> save) {
    SetHook(saveHooks_, step, std::move(save));
}

// One hook per name: a second call replaces the first, and an empty function removes the entry,
// which does nothing if there was none. The name is not checked against the tables, so a misspelt
// one is stored without a warning and no row will run it.
void GameDataService::SetHook(Hooks& hooks, std::string_view step, std::function<void()> run) {
    if (run) {
        hooks.insert_or_assign(std::string(step), std::move(run));
    } else if (const auto it = hooks.find(step); it != hooks.end()) {
        hooks.erase(it);
    }
}

// A name without a hook is skipped silently, so a module that is not installed does not stop the
// walk. The function runs in place inside the map, so a hook must not replace or remove its own
// entry while it runs.
void GameDataService::RunHook(const Hooks& hooks, std::string_view step) {
    if (const auto it = hooks.find(step); it != hooks.end()) it->second();
}

// Runs on the calling thread, row by row, so a step may rely on those above it being done. The
// observer also hears of rows whose hook is absent, since the name is reported before the lookup.
void GameDataService::Init() {
    for (const Step& s : kLoadSteps) {
        if (observer_) observer_(s.name);
        s.run();
    }
}

// The table has its own order, not the load order, and its own set of rows: "EnemyService.Init"
// only loads, while "CameraService" only saves. The file is written after the last row, so one
// write carries the changes of all the steps; a write inside the loop could leave a file with only
// some of them.
void GameDataService::Save() {
    for (const Step& s : kSaveSteps) {
        if (observer_) observer_(s.name);
        s.run();
    }
    // The services write into the preferences in memory; one atomic file write makes the pause durable.
    if (!engine::Preferences().Save())
        engine::Log::Error("data: the saved game could not be written; kept for the next save");
}

// Both lists are built from the tables that Init and Save walk, so they cannot drift from the real
// order. They include hook rows whether or not a hook is installed.
std::vector<std::string> GameDataService::LoadOrder() {
    return NamesOf(kLoadSteps);
}
std::vector<std::string> GameDataService::SaveOrder() {
    return NamesOf(kSaveSteps);
}

}  // namespace game
