// The sign-in and daily-mission panels' video buttons over the real templates, with the real ad facade and
// the local stand-in SDK under it, stepped frame by frame: a video watched to its end pays once (sign-in
// twice the day's diamonds, a mission's pop-up three times its reward, the all-done row its reward), a
// video closed early or ending after the panel closed pays nothing, and without fill the button is off.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/ads_install.h"
#include "ads/interstitial_pacing_service.h"
#include "ads/sdk_flags.h"
#include "ads/sim/ad_sdk.h"
#include "ads/sim/local_ad_sdk.h"
#include "core/data/localized_texts.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/data/wall_clock.h"
#include "engine/time/time.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/missions/daily_mission_view.h"
#include "meta/signin/sign_in_service.h"
#include "meta/signin/sign_in_view.h"
#include "tests/meta/menu/menu_fixture.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/temp_prefs.h"

namespace game::testing_ui {
namespace {

// A video that runs 2 s and grants its reward when watched through. The tests step 3 s after
// starting it, which leaves about a second for the close and the payment to land.
constexpr const char* kWatched = R"({"ad_seconds": 2, "rewarded": "watch"})";
// Same 2 s length as the rewarded video, so a test that swaps the two changes only whether the
// reward is granted.
constexpr const char* kNeverRewarded = R"({"ad_seconds": 2, "rewarded": "never"})";

// Puts the ad stack on top of the menu fixture and hears what the panels pay. A test calls
// StartSim, opens a panel, starts a video by a tap or a mediator call, and moves time on with
// Step, since the SDK advances only when Step updates it. Results are read in two ways:
// gains->Count tells how many payment notifications went out and Paid tells their sum. Mission
// tests also call DailyMissionService::Init(store) before StartSim and finish a mission before
// opening the panel.
class MenuVideoFlowTest : public MenuTest {
protected:
    // 2026-03-10 12:00:00 UTC.
    static constexpr std::int64_t kNowMs = 1'773'144'000'000;

    // The base constructors have already reset the config loader, so the tables parsed here stay
    // loaded for the test. The singletons are reset here as well as in the destructor, so a test
    // does not depend on what ran before it in the same process.
    MenuVideoFlowTest() : clock_(kNowMs) {
        AdService::ResetForTests();
        PlayStatsService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        RemoteConfigService::ResetForTests();
        SdkFlags::SetAdOnScreen(false);
        SignInService::ResetForTests();
        DailyMissionService::ResetForTests();
        for (const char* table : {"SignIn_cs_Config", "Mission_cs_Config", "LvReward_cs_Config"})
            UseShippedTable(table);
        // The base destructor restores the localized texts, so this replacement does not reach the
        // next test.
        LocalizedTexts::NoVideoAvailable = "no video";
        // The base recorder hears diamond flights too, but this listener adds gold and toasts and,
        // through onHeard, keeps the amounts.
        gains = testing_support::Listen(
            {std::string(AppNotification::GoldGainAnim), std::string(AppNotification::DiamondGainAnim),
             std::string(UiNotification::ToastShow)},
            "VideoGains");
        // The amount may arrive as a double or an int, and both are stored as double: an int body
        // of 20 becomes 20.0. A body of another kind still adds an entry, with amount 0.0, so it
        // cannot change a sum in Paid.
        gains->onHeard = [this](INotification& note) {
            const BodyValue& amount = note.BodyAt(0);
            amounts.emplace_back(note.Name(), amount.Is(BodyKind::Double) ? amount.AsDouble()
                                              : amount.Is(BodyKind::Int)  ? amount.AsInt()
                                                                          : 0.0);
        };
    }
    // Taken down in the reverse order of StartSim: the tokens go first, then the facade lets go of
    // the SDK, then the fixture drops its own reference. The SDK's app hooks capture this and use
    // world, which belongs to a base class and is therefore still alive here.
    ~MenuVideoFlowTest() override {
        tokens.clear();
        InstallAdSdk(nullptr);
        sdk.reset();
        AdService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        SignInService::ResetForTests();
        // Must happen in the destructor body, because the store handed to Init is a member and is
        // destroyed right after the body ends.
        DailyMissionService::ResetForTests();
    }

    // The stand-in with the given "ad_sim" keys under the real facade; init and the loads land in 3 s.
    void StartSim(const char* settings, double settle = 3.0) {
        // Pause and time scale are routed to the test world, so a video on screen acts on the same
        // clock and objects as the panels. With autoClose the video leaves the screen by itself at
        // its end, without a CloseAd call.
        LocalAdSdk::Options options{
            .settings = AdSimSettings::FromJson(nlohmann::json::parse(settings)),
            .clocking = LocalAdSdk::Clocking::Stepped,
            .autoClose = true,
            .app = {.pause = [this](bool paused) { world.BroadcastPause(paused); },
                    .timeScale = [this] { return world.Clock().TimeScale(); },
                    .setTimeScale = [this](float scale) { world.Clock().SetTimeScale(scale); }},
        };
        // The SDK has to be installed before InstallAds and StartAds, which work on whatever SDK
        // is in place. The returned tokens are kept in a member so that they last until the
        // destructor.
        sdk = std::make_shared<LocalAdSdk>(std::move(options));
        InstallAdSdk(sdk);
        tokens = InstallAds({});
        StartAds();
        // With settle 0.0 the end time already lies behind the current time, so no frame runs and
        // the first load is still pending when StartSim returns.
        Step(settle);
    }
    // Frames in the runtime's order: the dispatcher, then the SDK's due calls, then the frame itself.
    void Step(double seconds) {
        constexpr float kDt = 1.0f / 60.0f;
        // Unscaled time keeps the frame count the same even if a video changes the time scale
        // through the hooks. The 1e-6 slack stops rounding from adding a frame: Step(0.05) ends at
        // 0.049999, so three frames of 1/60 s are enough and a fourth does not run.
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) {
            engine::MainThread().Drain();
            sdk->Update(world.Time().unscaledTimeSeconds, kDt);
            Frame(kDt);
        }
    }
    // Sums the amounts heard under one name since the fixture was built, not since the last check.
    // Two payments of 50 and one of 100 give the same sum, so the tests check the count as well.
    [[nodiscard]] double Paid(std::string_view name) const {
        double sum = 0.0;
        for (const auto& [heard, amount] : amounts) sum += heard == name ? amount : 0.0;
        return sum;
    }
    // A null component counts as inactive, so an expectation of false also passes when the
    // template lacks the object, while an expectation of true fails. Only the object's own flag is
    // read, not its parents'.
    static bool Active(const engine::Component* c) {
        return c != nullptr && const_cast<engine::Component*>(c)->GetGameObject().ActiveSelf();
    }

    // The 0.05 s gives the panel three frames to load its template and bind. Returns null when the
    // view was not created, which callers assert on before they use the host.
    SignInViewHost* OpenSignIn() {
        service->ShowPanelWithBody(SignInView::kTypeName, UiNotification::SignInInit);
        Step(0.05);
        SignInView* view = service->Find<SignInView>();
        return view != nullptr ? view->GetHost() : nullptr;
    }
    // Dereferences the view unchecked, so call it only after OpenSignIn has returned a host.
    SignInMediator* SignInPanel() { return service->Find<SignInView>()->GetMediator(); }

    DailyMissionViewHost* OpenMissions() {
        service->ShowPanelWithBody(DailyMissionView::kTypeName, UiNotification::DailyMissionInit);
        Step(0.05);
        DailyMissionView* view = service->Find<DailyMissionView>();
        return view != nullptr ? view->GetHost() : nullptr;
    }
    // Like SignInPanel, this needs the panel to have been opened first.
    DailyMissionMediator* Missions() { return service->Find<DailyMissionView>()->GetMediator(); }
    // Mission ids start at 1 and the list at 0: id 1 reads index 0 and id 6 reads index 5. An id
    // of 0 would turn into a huge index.
    static const DailyMissionData& Mission(int id) {
        return DailyMissionService::Instance().GetMissions()[static_cast<std::size_t>(id - 1)];
    }

    ScopedWallClock clock_;
    // Declared before store, which is built from it; members are destroyed in reverse, so the
    // store also goes first.
    testing::TempPrefs prefs;
    SaveDataStore store{prefs.Store()};
    std::shared_ptr<LocalAdSdk> sdk;
    std::vector<std::shared_ptr<void>> tokens;
    std::shared_ptr<testing_support::RecordingMediator> gains;
    std::vector<std::pair<std::string, double>> amounts;  // each flight's kind and amount
};

// ---- sign-in

TEST_F(MenuVideoFlowTest, ASignInVideoWatchedToItsEndPaysTheDayTwiceOnce) {
    StartSim(kWatched);
    SignInViewHost* host = OpenSignIn();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(Active(host->videoGroup.Get()));
    ASSERT_TRUE(host->videoButton.Get()->IsInteractable());
    EXPECT_EQ(host->videoLabel.Get()->GetText(), host->claimLabel.Get()->GetText());

    Tap(host->videoButton.Get()->GetGameObject());
    // Screen holds a value while a video is showing, so this proves that the tap started one.
    ASSERT_TRUE(sdk->Screen().has_value());
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 0);  // nothing before the video ends
    Step(3.0);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 1);
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 1);
    // Index 0 is day 1, the day just signed. The single flight must carry the doubled amount; two
    // flights of the plain amount would give this sum but fail the count above.
    EXPECT_EQ(Paid(AppNotification::DiamondGainAnim), 2 * SignInService::Instance().GetDiamondAmounts()[0]);
    EXPECT_FALSE(Active(host->videoGroup.Get()));
    EXPECT_FALSE(Active(host->claimButton.Get()));
    EXPECT_TRUE(Active(host->claimedToday.Get()));

    // A second video the same day (a stale button, a repeated tap) pays nothing.
    Step(2.0);  // the video reloads after its close
    // Goes straight to the mediator because the button's group is now hidden. The video has had
    // time to reload, so the refusal has to come from the day being claimed and not from a lack of
    // fill.
    SignInPanel()->ClaimByVideo();
    Step(3.0);
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 1);
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 1);
}

TEST_F(MenuVideoFlowTest, ASignInVideoThatPaysNothingLeavesTheClaimOfferedAndThePlainClaimPaysOnce) {
    StartSim(kNeverRewarded);
    SignInViewHost* host = OpenSignIn();
    ASSERT_NE(host, nullptr);
    Tap(host->videoButton.Get()->GetGameObject());
    ASSERT_TRUE(sdk->Screen().has_value());
    Step(3.0);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 0);
    EXPECT_TRUE(Active(host->claimButton.Get()));
    EXPECT_TRUE(Active(host->videoGroup.Get()));

    Tap(host->claimButton.Get()->GetGameObject());
    // The sum covers the whole test, so one plain day's amount here also shows that the unrewarded
    // video added nothing.
    EXPECT_EQ(Paid(AppNotification::DiamondGainAnim), SignInService::Instance().GetDiamondAmounts()[0]);
}

TEST_F(MenuVideoFlowTest, ASignInVideoClosedEarlyOrEndingAfterThePanelClosedPaysNothing) {
    // Five seconds leave room to close the video after one second, well before its reward is due.
    StartSim(R"({"ad_seconds": 5, "rewarded": "watch"})");
    SignInViewHost* host = OpenSignIn();
    ASSERT_NE(host, nullptr);
    Tap(host->videoButton.Get()->GetGameObject());
    ASSERT_TRUE(sdk->Screen().has_value());
    Step(1.0);
    sdk->CloseAd();  // the player closes the video before its end
    Step(1.0);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);

    Step(2.0);  // reloaded
    SignInPanel()->ClaimByVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    Tap(host->close.Get()->GetGameObject());  // the panel goes while the video plays on
    // Longer than the 5 s video, so it plays to its end and would be rewarded, but the panel that
    // asked for it is already closed.
    Step(6.0);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 0);
}

// Hides the panels through the panel service, where the tests with a close button go through the
// panel's own handler. Both ways must drop the pending reward.
TEST_F(MenuVideoFlowTest, VideosEndingAfterTheLevelStartHidThePanelsPayNothing) {
    DailyMissionService::Instance().Init(store);
    StartSim(kWatched);
    DailyMissionService::Instance().FinishMission(1);
    SignInViewHost* signIn = OpenSignIn();
    ASSERT_NE(signIn, nullptr);
    SignInPanel()->ClaimByVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    service->HidePanel(SignInView::kTypeName);  // as the level start hides the menu's panels
    Step(3.0);
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 0);

    Step(2.0);  // reloaded
    DailyMissionViewHost* missions = OpenMissions();
    ASSERT_NE(missions, nullptr);
    // The claim opens the pop-up for mission 1, and ClaimTripleByVideo acts on the mission the
    // pop-up holds.
    Tap(missions->claimButtons[0].Get()->GetGameObject());
    Missions()->ClaimTripleByVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    service->HidePanel(DailyMissionView::kTypeName);
    Step(3.0);
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 0);
    // Done and not Claimed: the lost video does not use up the reward.
    EXPECT_EQ(Mission(1).status, static_cast<int>(MissionStatus::Done));
}

TEST_F(MenuVideoFlowTest, TheSignInVideoButtonFollowsTheLoadedVideoAndWithoutOneATapToasts) {
    StartSim(kWatched, 0.0);  // the panel opens before the first load lands
    SignInViewHost* host = OpenSignIn();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->videoButton.Get()->IsInteractable());
    // The button does not take taps yet, so the mediator is called directly to reach the branch
    // that shows the toast.
    SignInPanel()->ClaimByVideo();
    EXPECT_EQ(gains->Count(UiNotification::ToastShow), 1);
    EXPECT_FALSE(sdk->Screen().has_value());
    Step(3.0);  // the load's notice turns the button on
    EXPECT_TRUE(host->videoButton.Get()->IsInteractable());
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
}

// ---- daily missions

TEST_F(MenuVideoFlowTest, AMissionClaimOpensThePopUpWhoseVideoPaysThreeTimesOnce) {
    DailyMissionService::Instance().Init(store);
    StartSim(kWatched);
    DailyMissionService::Instance().FinishMission(1);
    DailyMissionViewHost* host = OpenMissions();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(Active(host->claimButtons[0].Get()));
    EXPECT_FALSE(Active(host->videoButtons[0].Get()));
    EXPECT_FALSE(Active(host->popup.Get()));
    // Read before the claim. The check that it is above zero keeps the later comparison with three
    // times the gold from passing as 0 equals 0.
    const double gold = static_cast<double>(Mission(1).gold);
    ASSERT_GT(gold, 0.0);

    Tap(host->claimButtons[0].Get()->GetGameObject());
    ASSERT_TRUE(Active(host->popup.Get()));
    EXPECT_EQ(Missions()->PopupMission(), 1);
    EXPECT_EQ(host->popupCaption.Get()->GetText(), "Reward");
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 0);  // the pop-up pays nothing by itself
    // The video button grows first; the single claim joins it only after 3 s, 200 to each side.
    EXPECT_FLOAT_EQ(host->popupClaim.Get()->GetTransform().LocalScale().x, 0.0f);
    // Waits for both animations one after the other, plus 0.1 s, about six frames, so the last
    // tween has reached its end value.
    Step(DailyMissionMediator::kVideoGrowSeconds + DailyMissionMediator::kSpreadSeconds + 0.1);
    EXPECT_FLOAT_EQ(host->popupClaim.Get()->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(host->popupClaim.Get()->GetTransform().LocalPosition().x, -DailyMissionMediator::kSpreadX,
                0.01f);
    EXPECT_NEAR(host->popupVideoHolder.Get()->GetTransform().LocalPosition().x,
                DailyMissionMediator::kSpreadX, 0.01f);

    Tap(host->popupVideo.Get()->GetGameObject());
    ASSERT_TRUE(sdk->Screen().has_value());
    Step(3.0);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 1);
    EXPECT_DOUBLE_EQ(Paid(AppNotification::GoldGainAnim), 3.0 * gold);
    EXPECT_EQ(Mission(1).status, static_cast<int>(MissionStatus::Claimed));
    EXPECT_FALSE(Active(host->popup.Get()));
    EXPECT_TRUE(Active(host->claimed[0].Get()));

    // The pop-up's buttons after it closed, and another video, pay nothing.
    Step(2.0);
    // Both pop-up actions are tried with no pop-up open. The 2 s wait lets a video load first, so
    // missing fill cannot be what stops the triple claim.
    Missions()->ClaimTripleByVideo();
    Missions()->ClaimSingle();
    Step(3.0);
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 1);
}

TEST_F(MenuVideoFlowTest, AnUnrewardedMissionVideoKeepsThePopUpAndTheSingleClaimPaysOnce) {
    DailyMissionService::Instance().Init(store);
    StartSim(kNeverRewarded);
    DailyMissionService::Instance().FinishMission(1);
    DailyMissionViewHost* host = OpenMissions();
    ASSERT_NE(host, nullptr);
    Tap(host->claimButtons[0].Get()->GetGameObject());
    Missions()->ClaimTripleByVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    Step(3.5);
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 0);
    // The pop-up closes on payment, not on the end of a video, so the player can still take the
    // single reward.
    ASSERT_TRUE(Active(host->popup.Get()));
    EXPECT_EQ(Mission(1).status, static_cast<int>(MissionStatus::Done));

    Tap(host->popupClaim.Get()->GetGameObject());
    Missions()->ClaimSingle();  // a repeat after the pop-up closed
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 1);
    EXPECT_DOUBLE_EQ(Paid(AppNotification::GoldGainAnim), static_cast<double>(Mission(1).gold));
    EXPECT_FALSE(Active(host->popup.Get()));
}

TEST_F(MenuVideoFlowTest, AMissionVideoEndingAfterThePanelClosedPaysNothing) {
    DailyMissionService::Instance().Init(store);
    StartSim(kWatched);
    DailyMissionService::Instance().FinishMission(1);
    DailyMissionViewHost* host = OpenMissions();
    ASSERT_NE(host, nullptr);
    Tap(host->claimButtons[0].Get()->GetGameObject());
    Missions()->ClaimTripleByVideo();
    ASSERT_TRUE(sdk->Screen().has_value());
    Tap(host->close.Get()->GetGameObject());
    Step(3.0);
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 0);
    EXPECT_EQ(Mission(1).status, static_cast<int>(MissionStatus::Done));

    // Reopened, the pop-up is closed and the mission still offers its claim.
    host = OpenMissions();
    EXPECT_FALSE(Active(host->popup.Get()));
    EXPECT_TRUE(Active(host->claimButtons[0].Get()));
}

TEST_F(MenuVideoFlowTest, TheAllDoneMissionOffersOnlyItsVideoWhichPaysItsRewardOnce) {
    DailyMissionService::Instance().Init(store);
    StartSim(kWatched);
    // Mission 6 is never finished by a call of its own: finishing missions 1 to 5 is what moves it
    // to Done.
    for (int id = 1; id <= 5; ++id) DailyMissionService::Instance().FinishMission(id);
    ASSERT_EQ(Mission(6).status, static_cast<int>(MissionStatus::Done));
    DailyMissionViewHost* host = OpenMissions();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(Active(host->claimButtons[5].Get()));
    ASSERT_TRUE(Active(host->videoButtons[5].Get()));
    // The shipped table decides whether this mission pays gold or diamonds, so the test follows
    // it. With gold 0 and diamonds 30, for example, it would expect 30 under the diamond
    // notification.
    const bool gold = Mission(6).gold != 0;
    const double reward = gold ? static_cast<double>(Mission(6).gold) : Mission(6).diamonds;
    const std::string_view paid = gold ? AppNotification::GoldGainAnim : AppNotification::DiamondGainAnim;

    Tap(host->videoButtons[5].Get()->GetGameObject());
    ASSERT_TRUE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(paid), 0);
    Step(3.0);
    EXPECT_EQ(gains->Count(paid), 1);
    EXPECT_DOUBLE_EQ(Paid(paid), reward);  // once, no multiplier
    EXPECT_EQ(Mission(6).status, static_cast<int>(MissionStatus::Claimed));
    EXPECT_FALSE(Active(host->videoButtons[5].Get()));

    Step(2.0);
    // The argument is the row's index from 0, so 5 means the mission that Mission(6) reads.
    Missions()->ClaimFinalByVideo(5);  // claimed: no video, no pay
    EXPECT_FALSE(sdk->Screen().has_value());
    Step(3.0);
    EXPECT_EQ(gains->Count(paid), 1);
}

TEST_F(MenuVideoFlowTest, WithoutFillAMissionVideoToastsAndPaysNothing) {
    DailyMissionService::Instance().Init(store);
    // With a fill rate of 0 no load ever succeeds, so no video can be shown and its length does
    // not matter here.
    StartSim(R"({"fill_rate": 0.0})");
    DailyMissionService::Instance().FinishMission(1);
    DailyMissionViewHost* host = OpenMissions();
    ASSERT_NE(host, nullptr);
    Tap(host->claimButtons[0].Get()->GetGameObject());
    Missions()->ClaimTripleByVideo();
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(gains->Count(UiNotification::ToastShow), 1);
    // A failed video request leaves the pop-up open, so the single claim stays within reach.
    EXPECT_TRUE(Active(host->popup.Get()));
    EXPECT_EQ(gains->Count(AppNotification::GoldGainAnim), 0);
}

}  // namespace
}  // namespace game::testing_ui
