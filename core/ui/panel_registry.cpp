#include "core/ui/panel_registry.h"

#include <memory>

#include "core/ui/panels/ads/banner_backdrop_view.h"
#include "core/ui/panels/ads/promote_app_view.h"
#include "core/ui/panels/ads/promote_web_game_view.h"
#include "core/ui/panels/battle/battle_hud_view.h"
#include "core/ui/panels/battle/battle_skill_view.h"
#include "core/ui/panels/battle/pause_view.h"
#include "core/ui/panels/battle/result_view.h"
#include "core/ui/panels/battle/revive_view.h"
#include "core/ui/panels/battle/tutorial_view.h"
#include "core/ui/panels/menu/daily_mission_view.h"
#include "core/ui/panels/menu/debug_panel_view.h"
#include "core/ui/panels/menu/level_map_view.h"
#include "core/ui/panels/menu/main_menu_view.h"
#include "core/ui/panels/menu/rate_app_view.h"
#include "core/ui/panels/menu/settings_view.h"
#include "core/ui/panels/menu/sign_in_view.h"
#include "core/ui/panels/overlay/ad_loading_view.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "core/ui/panels/rewards/air_drop_view.h"
#include "core/ui/panels/rewards/box_reward_claim_view.h"
#include "core/ui/panels/rewards/free_diamond_view.h"
#include "core/ui/panels/rewards/gold_exchange_view.h"
#include "core/ui/panels/rewards/online_box_view.h"
#include "core/ui/panels/rewards/online_gold_pool_view.h"
#include "core/ui/panels/rewards/piggy_bank_view.h"
#include "core/ui/panels/rewards/stamina_exchange_view.h"
#include "core/ui/panels/shop/attribute_upgrade_view.h"
#include "core/ui/panels/shop/diamond_shop_view.h"
#include "core/ui/panels/shop/skin_shop_view.h"
#include "core/ui/panels/shop/try_weapon_view.h"
#include "core/ui/panels/shop/weapon_shop_view.h"
#include "core/ui/panels/shop/weapon_unlock_view.h"

namespace game {

void RegisterMainMenuViewHost();
void RegisterBattleHudViewHost();
void RegisterToastViewHost();
void RegisterSettingsViewHost();
void RegisterReviveViewHost();
void RegisterResultViewHost();
void RegisterAirDropViewHost();
void RegisterOnlineGoldPoolViewHost();
void RegisterGoldExchangeViewHost();
void RegisterStaminaExchangeViewHost();
void RegisterFreeDiamondViewHost();
void RegisterTryWeaponViewHost();
void RegisterWeaponShopViewHost();
void RegisterPauseViewHost();
void RegisterWeaponUnlockViewHost();
void RegisterDailyMissionViewHost();
void RegisterPiggyBankViewHost();
void RegisterRateAppViewHost();
void RegisterTutorialViewHost();
void RegisterAdLoadingViewHost();
void RegisterBattleSkillViewHost();
void RegisterSignInViewHost();
void RegisterOnlineBoxViewHost();
void RegisterBoxRewardClaimViewHost();
void RegisterDiamondShopViewHost();
void RegisterAttributeUpgradeViewHost();
void RegisterLevelMapViewHost();
void RegisterSkinShopViewHost();
void RegisterBannerBackdropViewHost();
void RegisterDebugPanelViewHost();
void RegisterPromoteAppViewHost();
void RegisterPromoteWebGameViewHost();

void RegisterGamePanels(PanelService& service) {
    // The order is the game's: it decides which view wins a name and the order of OnRegister calls.
    service.RegisterView(std::make_unique<MainMenuView>());
    service.RegisterView(std::make_unique<BattleHudView>());
    service.RegisterView(std::make_unique<ToastView>());
    service.RegisterView(std::make_unique<SettingsView>());
    service.RegisterView(std::make_unique<ReviveView>());
    service.RegisterView(std::make_unique<ResultView>());
    service.RegisterView(std::make_unique<AirDropView>());
    service.RegisterView(std::make_unique<OnlineGoldPoolView>());
    service.RegisterView(std::make_unique<GoldExchangeView>());
    service.RegisterView(std::make_unique<StaminaExchangeView>());
    service.RegisterView(std::make_unique<FreeDiamondView>());
    service.RegisterView(std::make_unique<TryWeaponView>());
    service.RegisterView(std::make_unique<WeaponShopView>());
    service.RegisterView(std::make_unique<PauseView>());
    service.RegisterView(std::make_unique<WeaponUnlockView>());
    service.RegisterView(std::make_unique<DailyMissionView>());
    service.RegisterView(std::make_unique<PiggyBankView>());
    service.RegisterView(std::make_unique<RateAppView>());
    service.RegisterView(std::make_unique<TutorialView>());
    service.RegisterView(std::make_unique<AdLoadingView>());
    service.RegisterView(std::make_unique<BattleSkillView>());
    service.RegisterView(std::make_unique<SignInView>());
    service.RegisterView(std::make_unique<OnlineBoxView>());
    service.RegisterView(std::make_unique<BoxRewardClaimView>());
    service.RegisterView(std::make_unique<DiamondShopView>());
    service.RegisterView(std::make_unique<AttributeUpgradeView>());
    service.RegisterView(std::make_unique<LevelMapView>());
    service.RegisterView(std::make_unique<SkinShopView>());
    service.RegisterView(std::make_unique<BannerBackdropView>());
    service.RegisterView(std::make_unique<DebugPanelView>());
    service.RegisterView(std::make_unique<PromoteAppView>());
    service.RegisterView(std::make_unique<PromoteWebGameView>());
}

void RegisterPanelViewHosts() {
    RegisterMainMenuViewHost();
    RegisterBattleHudViewHost();
    RegisterToastViewHost();
    RegisterSettingsViewHost();
    RegisterReviveViewHost();
    RegisterResultViewHost();
    RegisterAirDropViewHost();
    RegisterOnlineGoldPoolViewHost();
    RegisterGoldExchangeViewHost();
    RegisterStaminaExchangeViewHost();
    RegisterFreeDiamondViewHost();
    RegisterTryWeaponViewHost();
    RegisterWeaponShopViewHost();
    RegisterPauseViewHost();
    RegisterWeaponUnlockViewHost();
    RegisterDailyMissionViewHost();
    RegisterPiggyBankViewHost();
    RegisterRateAppViewHost();
    RegisterTutorialViewHost();
    RegisterAdLoadingViewHost();
    RegisterBattleSkillViewHost();
    RegisterSignInViewHost();
    RegisterOnlineBoxViewHost();
    RegisterBoxRewardClaimViewHost();
    RegisterDiamondShopViewHost();
    RegisterAttributeUpgradeViewHost();
    RegisterLevelMapViewHost();
    RegisterSkinShopViewHost();
    RegisterBannerBackdropViewHost();
    RegisterDebugPanelViewHost();
    RegisterPromoteAppViewHost();
    RegisterPromoteWebGameViewHost();
}

}  // namespace game
