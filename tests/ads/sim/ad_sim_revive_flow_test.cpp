// The battle's revive and result panels over packed bundles and the after-battle interstitial, with the
// real facade and the local stand-in SDK under them, stepped frame by frame: a watched video revives once,
// an unrewarded one lets the countdown go on, a completion after the panel gave up does nothing, without
// fill the video button is off, a diamond video finished after the result closed pays nothing, and the
// interstitial after a level-3 win 25 s on is shown once and counted.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/ads_install.h"
#include "ads/interstitial_pacing_service.h"
#include "ads/sdk_flags.h"
#include "ads/sim/ad_sdk.h"
#include "ads/sim/local_ad_sdk.h"
#include "battle/flow/countdown/countdown_ticker.h"
#include "battle/flow/panels/flow_panels.h"
#include "battle/flow/panels/result_view.h"
#include "battle/flow/panels/revive_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/localized_texts.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/data/wall_clock.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/time/time.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/recording_mediator.h"

namespace game {
namespace {

struct ReviveFlowInstalled {
    ReviveFlowInstalled() {
        Facade::ResetForTests();
        GlobalState::ResetToDefaults();
        TutorialService::ResetForTests();
        AdService::ResetForTests();
        PlayStatsService::ResetForTests();
        ConfigLoader::ResetForTests();
        LevelProgressService::ResetForTests();
        LevelRewardService::ResetForTests();
        WalletService::ResetForTests();
        RemoteConfigService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        ResultMediator::Hooks() = {};
        SdkFlags::SetAdOnScreen(false);
        RegisterCountdownComponents();
        InstallBattleFlowPanels();
    }
};

class AdSimReviveFlowTest : public ReviveFlowInstalled, public testing_ui::PanelFixture {
protected:
    AdSimReviveFlowTest() {
        heard = testing_support::Listen(
            {std::string(AppNotification::GameContinue), std::string(UiNotification::ToastShow)});
        TutorialService::Instance().MarkFirstContinueUsed();
    }
    ~AdSimReviveFlowTest() override {
        tokens.clear();
        InstallAdSdk(nullptr);
        sdk.reset();
        AdService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        ResultMediator::Hooks() = {};
        GlobalState::ResetToDefaults();
    }

    // The stand-in with the given "ad_sim" keys under the real facade; init and the loads land in 3 s.
    void StartSim(const char* settings) {
        LocalAdSdk::Options options{
            .settings = AdSimSettings::FromJson(nlohmann::json::parse(settings)),
            .clocking = LocalAdSdk::Clocking::Stepped,
            .autoClose = true,
            .app = {.pause = [this](bool paused) { world.BroadcastPause(paused); },
                    .timeScale = [this] { return world.Clock().TimeScale(); },
                    .setTimeScale = [this](float scale) { world.Clock().SetTimeScale(scale); }},
        };
        sdk = std::make_shared<LocalAdSdk>(std::move(options));
        InstallAdSdk(sdk);
        tokens = InstallAds({});
        StartAds();
        Step(3.0);
    }
    // Frames in the runtime's order: the dispatcher, then the SDK's due calls, then the frame itself.
    void Step(double seconds) {
        constexpr float kDt = 1.0f / 60.0f;
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) {
            engine::MainThread().Drain();
            sdk->Update(world.Time().unscaledTimeSeconds, kDt);
            Frame(kDt);
        }
    }
    ReviveView* OpenRevive() {
        service->ShowPanelWithBody(ReviveView::kTypeName, UiNotification::ReviveInit, {});
        Step(0.05);
        ReviveView* view = service->Find<ReviveView>();
        EXPECT_NE(view, nullptr);
        return view;
    }

    std::shared_ptr<LocalAdSdk> sdk;
    std::vector<std::shared_ptr<void>> tokens;
    std::shared_ptr<testing_support::RecordingMediator> heard;
};

TEST_F(AdSimReviveFlowTest, AWatchedVideoRevivesOnceAndRecordsTheVideoRevive) {
    StartSim(R"({"ad_seconds": 2, "rewarded": "watch"})");
    ReviveView* view = OpenRevive();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetHost()->videoButton.Get()->IsInteractable());
    Tap(view->GetHost()->videoButton.Get()->GetGameObject());
    ASSERT_TRUE(sdk->Screen().has_value());  // the ad is up
    EXPECT_TRUE(view->GetHost()->ticker.Get()->IsPaused());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    Step(3.0);  // the ad closes by itself at its end; Hidden and the completion land
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 1);
    EXPECT_EQ(PlayStatsService::Instance().ReviveKind(), 1);
    EXPECT_FALSE(view->IsShown());
    Step(9.0);  // the stopped countdown never gives up later
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 1);
}

TEST_F(AdSimReviveFlowTest, AnUnrewardedVideoLeavesThePlayerDeadAndTheCountdownResumes) {
    StartSim(R"({"ad_seconds": 2, "rewarded": "never"})");
    ReviveView* view = OpenRevive();
    ASSERT_NE(view, nullptr);
    CountdownTicker* ticker = view->GetHost()->ticker.Get();
    Step(1.0);
    view->GetMediator()->ClickVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    const double left = ticker->TimeLeft();
    Step(4.5);  // 2 s of ad, then the countdown goes on in whole seconds
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(ticker->IsPaused());
    EXPECT_LT(ticker->TimeLeft(), left);        // running again after the ad
    EXPECT_GE(ticker->TimeLeft(), left - 3.0);  // it did not run while the ad was up
    Step(6.0);
    EXPECT_FALSE(view->IsShown());  // ran out: given up
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    EXPECT_NE(PlayStatsService::Instance().ReviveKind(), 1);
}

TEST_F(AdSimReviveFlowTest, ACompletionAfterThePanelGaveUpBehindTheAdDoesNotRevive) {
    StartSim(R"({"ad_seconds": 2, "rewarded": "watch"})");
    ReviveView* view = OpenRevive();
    ASSERT_NE(view, nullptr);
    view->GetMediator()->ClickVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    view->GetMediator()->ClickGiveUp();  // the revive ends while the ad is still up
    EXPECT_FALSE(view->IsShown());
    Step(3.0);  // the rewarded completion arrives late
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    EXPECT_NE(PlayStatsService::Instance().ReviveKind(), 1);
}

TEST_F(AdSimReviveFlowTest, WithoutFillTheVideoButtonIsOffAndATapToastsNoVideo) {
    LocalizedTexts::NoVideoAvailable = "no video";
    StartSim(R"({"fill_rate": 0.0})");
    ReviveView* view = OpenRevive();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetHost()->videoButton.Get()->IsInteractable());
    view->GetMediator()->ClickVideo();
    EXPECT_EQ(heard->Count(UiNotification::ToastShow), 1);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_FALSE(view->GetHost()->ticker.Get()->IsPaused());
}

TEST_F(AdSimReviveFlowTest, ADiamondVideoThatEndsAfterTheResultClosedPaysNothing) {
    StartSim(R"({"ad_seconds": 2, "rewarded": "watch"})");
    ResultMediator::Hooks().rolledDiamonds = [] { return 6; };
    auto gains = testing_support::Listen({std::string(AppNotification::DiamondGainAnim)}, "Gains");
    GlobalState::IsPass = true;
    service->ShowPanelWithBody(ResultView::kTypeName, UiNotification::ResultInit, BodyValue(true));
    Step(0.05);
    ResultView* view = service->Find<ResultView>();
    ASSERT_NE(view, nullptr);
    view->GetMediator()->ClickDiamondVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    view->GetMediator()->CloseView();  // closed behind the ad
    Step(3.0);                         // the rewarded completion lands after the close
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
    EXPECT_EQ(view->GetMediator()->DiamondsArrived, 0);
}

TEST_F(AdSimReviveFlowTest, TheInterstitialAfterALevelThreeWinTwentyFiveSecondsOnIsShownOnceAndCounted) {
    ScopedWallClock clock(1'700'000'000'000);
    StartSim(R"({"ad_seconds": 3})");
    LevelProgressService::Instance().SetReachedLevel(3);
    InterstitialPacingService& pacing = InterstitialPacingService::Instance();
    pacing.InitConfig();
    pacing.InitTimestamp();  // the battle starts
    PlayStatsService::Instance().StartBattle(10);
    clock.AdvanceSeconds(25);
    Step(25.0);
    pacing.CheckAndShowBattle();  // the win's result
    Step(0.2);
    ASSERT_TRUE(sdk->Screen().has_value());
    EXPECT_EQ(pacing.ShownCount(), 1);
    EXPECT_EQ(PlayStatsService::Instance().TodayInterstitials(), 1);
    pacing.CheckAndShowBattle();  // a second check while it is up: too soon after the last
    Step(4.0);                    // the ad closes by itself
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(pacing.ShownCount(), 1);
    EXPECT_EQ(PlayStatsService::Instance().TodayInterstitials(), 1);
    const std::vector<std::string> trace = sdk->Trace();
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& t) { return t.rfind("OnDisplay(", 0) == 0; }),
              1);
}

}  // namespace
}  // namespace game
