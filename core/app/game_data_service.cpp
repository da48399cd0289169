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
// EnemyService.Init, AttributeUpgradeService.Init, DailyMissionService.Init, DiamondShopService.Load before
// DailyResetService; WeaponTrialService, AirDropService before the pacing rows; RateAppService,
// BattleHintService, OnlineBoxService, SignInService after them.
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
    {"DailyResetService", [] { DailyResetService::Instance().Load(); }},
    {"InterstitialPacingService.InitConfig",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitConfig"); }},
    {"InterstitialPacingService.InitTimestamp",
     [] { GameDataService::Instance().RunLoadHook("InterstitialPacingService.InitTimestamp"); }},
    {"LevelRewardService", [] { LevelRewardService::Instance().Init(); }},
    {"CrossPromoteService.LoadRewards",
     [] { GameDataService::Instance().RunLoadHook("CrossPromoteService.LoadRewards"); }},
};

// Save order; later rows: PiggyBankService, OnlineGoldPoolService, PlayerService.StoreData, StaminaService,
// AttributeUpgradeService before DailyResetService; WeaponTrialService, FreeDiamondService, AirDropService,
// WeaponShopService, CameraService, DailyMissionService, RateAppService, TutorialService, BattleHintService,
// BattleSkillService, OnlineBoxService, SignInService, DiamondShopService after it.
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
    {"DailyResetService", [] { DailyResetService::Instance().Save(); }},
};

template <std::size_t N>
std::vector<std::string> NamesOf(const Step (&steps)[N]) {
    std::vector<std::string> out;
    for (const Step& s : steps) out.emplace_back(s.name);
    return out;
}

}  // namespace

void GameDataService::SetLoadHook(std::string_view step, std::function<void()> run) {
    for (auto& [name, fn] : loadHooks_) {
        if (name == step) {
            fn = std::move(run);
            return;
        }
    }
    loadHooks_.emplace_back(std::string(step), std::move(run));
}

void GameDataService::RunLoadHook(std::string_view step) const {
    for (const auto& [name, fn] : loadHooks_) {
        if (name == step && fn) fn();
    }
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
