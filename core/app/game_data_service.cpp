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

struct Step {
    const char* name;
    void (*run)();
};

// TODO: add the rows of the services that are still missing, at these places:
// load: PiggyBankService and OnlineGoldPoolService after LevelProgressService, then PlayerService.LoadData,
// EnemyService.Init, AttributeUpgradeService.Init before DailyMissionService; DiamondShopService.Load
// before DailyResetService; WeaponTrialService, AirDropService before the pacing rows; RateAppService,
// BattleHintService, OnlineBoxService before SignInService; TutorialService and BattleSkillService before
// StaminaService. A row of a service above core/ runs the hook installed under its name
// (GameDataService::SetLoadHook).
constexpr Step kLoadSteps[] = {
    {"SaveDataStore",
     [] {
         const SaveDataStore& store = SaveDataStore::Instance();
         GlobalState::Gold = store.GetGold();
         GlobalState::Diamonds = store.GetDiamonds();
         GlobalState::IsSoundOn = store.GetSoundOn();
         GlobalState::IsShakeOn = store.GetShakeOn();
         GlobalState::IsMusicOn = store.GetMusicOn();
     }},
    {"PlayStatsService", [] { PlayStatsService::Instance().Init(); }},
    {"LevelProgressService", [] { LevelProgressService::Instance().Load(); }},
    {"DailyMissionService", [] { GameDataService::Instance().RunLoadHook("DailyMissionService"); }},
    {"DailyResetService", [] { DailyResetService::Instance().Load(); }},
    {"InterstitialPacingService.InitConfig",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitConfig"); }},
    {"InterstitialPacingService.InitTimestamp",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitTimestamp"); }},
    {"SignInService", [] { GameDataService::Instance().RunLoadHook("SignInService"); }},
    {"StaminaService", [] { GameDataService::Instance().RunLoadHook("StaminaService"); }},
    {"LevelRewardService", [] { LevelRewardService::Instance().Init(); }},
    {"CrossPromoteService.LoadRewards",
     [] { GameDataService::Instance().RunLoadHook("CrossPromoteService.LoadRewards"); }},
};

// Save order; later rows: PiggyBankService, OnlineGoldPoolService, PlayerService.StoreData before
// StaminaService; AttributeUpgradeService before DailyResetService; WeaponTrialService, FreeDiamondService,
// AirDropService, WeaponShopService before CameraService; RateAppService,
// TutorialService, BattleHintService, BattleSkillService, OnlineBoxService before SignInService;
// DiamondShopService after it.
constexpr Step kSaveSteps[] = {
    {"SaveDataStore",
     [] {
         SaveDataStore& store = SaveDataStore::Instance();
         store.SetGold(GlobalState::Gold);
         store.SetDiamonds(GlobalState::Diamonds);
         store.SetShakeOn(GlobalState::IsShakeOn);
         store.SetSoundOn(GlobalState::IsSoundOn);
         store.SetMusicOn(GlobalState::IsMusicOn);
     }},
    {"PlayStatsService", [] { PlayStatsService::Instance().Save(); }},
    {"LevelProgressService", [] { LevelProgressService::Instance().Save(); }},
    {"StaminaService", [] { GameDataService::Instance().RunSaveHook("StaminaService"); }},
    {"DailyResetService", [] { DailyResetService::Instance().Save(); }},
    {"CameraService", [] { GameDataService::Instance().RunSaveHook("CameraService"); }},
    {"DailyMissionService", [] { GameDataService::Instance().RunSaveHook("DailyMissionService"); }},
    {"SignInService", [] { GameDataService::Instance().RunSaveHook("SignInService"); }},
};

template <std::size_t N>
std::vector<std::string> NamesOf(const Step (&steps)[N]) {
    std::vector<std::string> out;
    for (const Step& s : steps) out.emplace_back(s.name);
    return out;
}

}  // namespace

void GameDataService::SetLoadHook(std::string_view step, std::function<void()> load) {
    SetHook(loadHooks_, step, std::move(load));
}

void GameDataService::SetSaveHook(std::string_view step, std::function<void()> save) {
    SetHook(saveHooks_, step, std::move(save));
}

void GameDataService::SetHook(Hooks& hooks, std::string_view step, std::function<void()> run) {
    if (run) {
        hooks.insert_or_assign(std::string(step), std::move(run));
    } else if (const auto it = hooks.find(step); it != hooks.end()) {
        hooks.erase(it);
    }
}

void GameDataService::RunHook(const Hooks& hooks, std::string_view step) {
    if (const auto it = hooks.find(step); it != hooks.end()) it->second();
}

void GameDataService::Init() {
    for (const Step& s : kLoadSteps) {
        if (observer_) observer_(s.name);
        s.run();
    }
}

void GameDataService::Save() {
    for (const Step& s : kSaveSteps) {
        if (observer_) observer_(s.name);
        s.run();
    }
    // The services write into the preferences in memory; one atomic file write makes the pause durable.
    if (!engine::Preferences().Save())
        engine::Log::Error("data: the saved game could not be written; kept for the next save");
}

std::vector<std::string> GameDataService::LoadOrder() {
    return NamesOf(kLoadSteps);
}
std::vector<std::string> GameDataService::SaveOrder() {
    return NamesOf(kSaveSteps);
}

}  // namespace game
