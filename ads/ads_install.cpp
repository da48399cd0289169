/*
 * Connects the ad code to the game's start-up, resume, data loading and video statistics.
 * InstallAds registers the command, hooks and panels; StartAds, run as a start-up hook, builds the
 * ad set-up. A counted video then passes through AdVideoCommand to PlayStatsService, whose hook
 * reads the policy settings.
 */
#include "ads/ads_install.h"

#include "ads/ad_listeners.h"
#include "ads/ad_policy_service.h"
#include "ads/ad_service.h"
#include "ads/ad_video_command.h"
#include "ads/cross_promote_service.h"
#include "ads/interstitial_pacing_service.h"
#include "ads/promote_views.h"
#include "core/app/app_facade.h"
#include "core/app/game_bootstrap.h"
#include "core/app/game_data_service.h"
#include "core/data/global_state.h"
#include "core/data/play_stats_service.h"
#include "core/notifications/app_notifications.h"

namespace game {

void StartAds() {
    AdService& ads = AdService::Instance();
    ads.SetTestFlag(GlobalState::WithoutSdk);
    // Without the SDK nothing is registered: test mode answers shows by itself.
    if (GlobalState::WithoutSdk) return;
    // Needed before the registrations, which log an error and do nothing without set-up data.
    // CreateNetwork comes last because it passes on the ids and hooks gathered here.
    ads.InitSetup();
    ads.InitBanner<BannerAdListener>({GlobalState::AdBannerId});
    ads.InitInterstitial<InterstitialAdListener>({GlobalState::AdInterstitialId});
    ads.InitVideo<VideoAdListener>({GlobalState::AdVideoId});
    // The adapter reports at once, whatever the SDK does later.
    ads.CreateNetwork(AdNetworkKind::Tavro,
                      [](bool /*ok*/, const std::string& /*message*/) { GlobalState::IsAdReady = true; });
}

void ShowSplashOnResume() {
    // Keeps a resume from creating the service just to show a splash.
    if (!AdService::HasInstance()) return;
    AdService::Instance().ShowSplash(GlobalState::AdSplashId, "");
}

std::vector<std::shared_ptr<void>> InstallAds(const AdsInstallOptions& options) {
    AppFacade::BindCommand(AppNotification::AdVideoClosed, &MakeCommand<AdVideoCommand>);
    GameBootstrap::SetWithoutSdkOverride(options.withoutSdk);
    GameBootstrap::SetHooks({.startAds = &StartAds, .onResume = &ShowSplashOnResume});
    GameDataService& data = GameDataService::Instance();
    // The services are looked up when a hook runs, not while it is installed.
    data.SetLoadHook("InterstitialPacingService.InitConfig",
                     [] { InterstitialPacingService::Instance().InitConfig(); });
    data.SetLoadHook("InterstitialPacingService.InitTimestamp",
                     [] { InterstitialPacingService::Instance().InitTimestamp(); });
    data.SetLoadHook("CrossPromoteService.LoadRewards",
                     [] { CrossPromoteService::Instance().LoadRewards(); });
    PlayStatsService::Instance().SetVideoAdHook([] { AdPolicyService::Instance().ReadVideoSettings(); });
    InstallAdPanels();
    // Empty: the caller gets nothing to keep alive.
    return {};
}

}  // namespace game
