#include "meta/install/meta_install.h"

#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "core/data/daily_reset_service.h"
#include "core/data/mission_counter.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/signin/sign_in_service.h"
#include "meta/stamina/stamina_service.h"

namespace game {

namespace {

// A token whose end runs the undo.
std::shared_ptr<void> Token(void (*undo)()) {
    return std::shared_ptr<void>(nullptr, [undo](void*) { undo(); });
}

}  // namespace

std::vector<std::shared_ptr<void>> InstallMetaServices() {
    std::vector<std::shared_ptr<void>> tokens;

    GameDataService& data = GameDataService::Instance();
    data.SetLoadHook("DailyMissionService", [] { DailyMissionService::Instance().Init(); });
    data.SetLoadHook("SignInService", [] { SignInService::Instance().Init(); });
    data.SetLoadHook("StaminaService", [] { StaminaService::Instance().Init(); });
    data.SetSaveHook("StaminaService", [] { StaminaService::Instance().Save(); });
    data.SetSaveHook("DailyMissionService", [] { DailyMissionService::Instance().Save(); });
    data.SetSaveHook("SignInService", [] { SignInService::Instance().Save(); });
    tokens.push_back(Token([] {
        GameDataService& d = GameDataService::Instance();
        for (const char* step : {"DailyMissionService", "SignInService", "StaminaService"}) {
            d.SetLoadHook(step, {});
            d.SetSaveHook(step, {});
        }
    }));

    // Missions first, then stamina, as the daily reset orders them.
    DailyResetService::Instance().SetHooks({
        .resetMissions = [] { DailyMissionService::Instance().ResetMissions(); },
        .resetStamina = [] { StaminaService::Instance().DailyReset(); },
    });
    tokens.push_back(Token([] { DailyResetService::Instance().SetHooks({}); }));

    MissionCounter::Instance().SetCountHook(
        [](MissionKind kind) { DailyMissionService::Instance().AddMissionCount(kind); });
    tokens.push_back(Token([] { MissionCounter::Instance().SetCountHook({}); }));

    // The first load's end counts a main-screen visit; a battle load closes the pop-up left open.
    LoadingSteps& steps = LoadingCommand::Steps();
    steps.enterMainScreenMission = [] {
        DailyMissionService::Instance().AddMissionCount(MissionKind::EnterMainScreen);
    };
    steps.closePopupIfLeftMain = [] { PopupQueueService::Instance().CloseIfLeftMain(); };
    tokens.push_back(Token([] {
        LoadingCommand::Steps().enterMainScreenMission = {};
        LoadingCommand::Steps().closePopupIfLeftMain = {};
    }));

    // TODO: give the sign-in gun through the weapon shop's unlock and the loadout's equip
    // (SignInService::SetWeaponHooks), and the weapon-shop, talent and skin-shop badge conditions
    // (BadgeService::SetSources), once those services exist.
    return tokens;
}

}  // namespace game
