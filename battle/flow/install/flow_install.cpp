/*
 * Joins the battle's singletons through stored callbacks, so that a service can ask another for
 * something without naming it. The callbacks capture no service; they look it up with Instance()
 * when they run. Each group of hooks set by InstallBattleFlowServices is followed by a token that
 * takes the same group out again, so the caller must keep the returned vector for as long as the
 * hooks are needed. The loadout is joined separately by ConnectBattleSkillsToLoadout, which
 * returns no token.
 */
#include "battle/flow/install/flow_install.h"

#include "ads/ad_policy_service.h"
#include "ads/ad_service.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/flow/countdown/countdown_ticker.h"
#include "battle/flow/skills/battle_skill_service.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "battle/player/service/player_service.h"
#include "core/app/game_data_service.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"

namespace game {

namespace {

// A shared_ptr made from nullptr with a deleter still owns a control block, so undo runs once,
// when the last copy goes. The token itself compares equal to nullptr, so never drop one because
// it looks empty. A plain function pointer is taken, which is why the undo lambdas capture nothing
// and look their services up again.
std::shared_ptr<void> Token(void (*undo)()) {
    return std::shared_ptr<void>(nullptr, [undo](void*) { undo(); });
}

// Videos and interstitials go to AdService under their own ids, while the ad mode and the ad count
// belong to AdPolicyService. The completion is taken by value and moved on, so the ad service
// becomes its holder.
BattleSkillAdHooks AdFacadeHooks() {
    return {
        .adMode = [] { return static_cast<int>(AdPolicyService::Instance().GetBattleSkillAdMode()); },
        .isVideoLoaded =
            [](const std::string& scene) {
                return AdService::Instance().IsLoaded(GlobalState::AdVideoId, scene);
            },
        .showVideo =
            [](const std::string& scene, BattleSkillAdHooks::Completion done) {
                AdService::Instance().ShowVideo(GlobalState::AdVideoId, scene, std::move(done));
            },
        .isInterstitialLoaded =
            [](const std::string& scene) {
                return AdService::Instance().IsLoaded(GlobalState::AdInterstitialId, scene);
            },
        .showInterstitial =
            [](const std::string& scene, BattleSkillAdHooks::Completion done) {
                AdService::Instance().ShowInterstitial(GlobalState::AdInterstitialId, scene, std::move(done));
            },
        .countBattleSkillAd = [] { AdPolicyService::Instance().CountBattleSkillAd(); },
        .showNoVideoToast =
            [] {
                Facade::Instance().SendNotification(UiNotification::ToastShow,
                                                    LocalizedTexts::NoVideoAvailable);
            },
    };
}

}  // namespace

std::vector<std::shared_ptr<void>> InstallBattleFlowServices() {
    std::vector<std::shared_ptr<void>> tokens;

    RegisterCountdownComponents();

    GameDataService& data = GameDataService::Instance();
    // Hooks are stored under a name. The undo loop below must list the same names, or a hook would
    // outlive its token.
    data.SetLoadHook("TutorialService", [] { TutorialService::Instance().Load(); });
    data.SetSaveHook("TutorialService", [] { TutorialService::Instance().Save(); });
    data.SetLoadHook("BattleSkillService", [] { BattleSkillService::Instance().Load(); });
    data.SetSaveHook("BattleSkillService", [] { BattleSkillService::Instance().Save(); });
    tokens.push_back(Token([] {
        GameDataService& d = GameDataService::Instance();
        for (const char* step : {"TutorialService", "BattleSkillService"}) {
            d.SetLoadHook(step, {});
            d.SetSaveHook(step, {});
        }
    }));

    EnemyWavePlanService::Instance().SetTutorialFinishedSource(
        [] { return TutorialService::Instance().IsFinished(); });
    tokens.push_back(Token([] { EnemyWavePlanService::Instance().SetTutorialFinishedSource({}); }));

    TutorialService::Instance().Hooks().openLesson = [](int lesson) {
        PanelService::Instance().ShowPanelWithBody("TutorialView", UiNotification::TutorialInit, lesson);
    };
    tokens.push_back(Token([] { TutorialService::Instance().Hooks().openLesson = {}; }));

    PlayerService::Instance().Hooks().tutorialStep = [] { return TutorialService::Instance().GetStep(); };
    // Reaching cover starts the battle's lesson: the shoot hint in the tutorial battle, the weapon switch
    // in the second level (whose input mask keeps every other control away until then).
    PlayerService::Instance().Hooks().onPlayerMoved = [] { TutorialService::Instance().OnPlayerMoved(); };
    tokens.push_back(Token([] {
        PlayerService::Instance().Hooks().tutorialStep = [] { return 0; };
        PlayerService::Instance().Hooks().onPlayerMoved = [] {};
    }));

    BattleSkillService::Instance().SetAdHooks(AdFacadeHooks());
    BattleSkillService::Instance().SetHooks({
        .hidePopup = [] { PanelService::Instance().HidePanel("BattleSkillView"); },
    });
    tokens.push_back(Token([] {
        BattleSkillService::Instance().SetAdHooks({});
        BattleSkillService::Instance().SetHooks({});
    }));

    // The enemy service's tutorial wave calls are given by its own installer.
    // TODO: give the player's ring particles, invincibility effect and trial flag to the two services once
    // the player service has them. The player's loadout is connected by the player-camera link when the
    // saved state loads.
    return tokens;
}

// The lambda asks the skill service at the time of the call, so nothing has to tell the loadout
// when the skill starts or ends.
void ConnectBattleSkillsToLoadout(WeaponLoadoutData& loadout,
                                  std::function<void(std::string_view)> playSound) {
    loadout.SetHooks({
        .isUnlimitedAmmo = [] { return BattleSkillService::Instance().IsUnlimitedAmmo(); },
        .playSound = std::move(playSound),
    });
}

}  // namespace game
