// The ad facade and its listeners, driven through their hooks as the proxy fires them, on a stepped clock.
#include <gtest/gtest.h>

#include "ads/ad_listeners.h"
#include "ads/ad_screen_state.h"
#include "ads/ad_service.h"
#include "ads/ad_video_command.h"
#include "ads/interstitial_pacing_service.h"
#include "core/app/app_facade.h"
#include "core/data/localized_texts.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

using AdServiceTest = AdsTest;

// A registered facade over a recording adapter, with the ad-initialised flag set.
std::shared_ptr<RecordingAdapter> Registered() {
    // InitSetup comes first because a listener registered without a setup is refused with an
    // error. Each kind gets one id here, banner 2, interstitial 3 and video 4, and the tests below
    // rely on those numbers. Setting the adapter directly skips CreateNetwork, so IsAdReady has to
    // be raised by hand; with it down, IsLoaded answers false without asking the adapter.
    AdService& ads = AdService::Instance();
    ads.InitSetup();
    ads.InitBanner<BannerAdListener>({"2"});
    ads.InitInterstitial<InterstitialAdListener>({"3"});
    ads.InitVideo<VideoAdListener>({"4"});
    auto adapter = std::make_shared<RecordingAdapter>();
    ads.SetAdapterForTests(adapter);
    GlobalState::IsAdReady = true;
    return adapter;
}

// The id must be registered: FindListener gives null for an unknown one and the result is
// dereferenced unchecked. The hooks belong to a listener of the current service, so the table
// tests fetch them again after each ResetAds.
const AdEventHooks& HooksOf(const std::string& id) {
    return AdService::Instance().FindListener(id)->Hooks();
}

// Nothing is registered and no adapter is set here, so every answer comes from the test flag
// itself. No drain is needed either: the completion runs inside the show call, unlike the normal
// path, where it waits for a close hook and the next drain.
TEST_F(AdServiceTest, TestModeAnswersLoadedAndCompletesAtOnce) {
    AdService& ads = AdService::Instance();
    ads.SetTestFlag(true);
    EXPECT_TRUE(ads.IsLoaded("99", "reward_vorn_revive"));  // any id, registered or not
    int runs = 0;
    bool got = false;
    ads.ShowVideo("4", "reward_vorn_revive", [&](bool r) {
        ++runs;
        got = r;
    });
    EXPECT_EQ(runs, 1);  // before ShowVideo returned
    EXPECT_TRUE(got);
    // The lambda adds one just for a true result, so going from 1 to 2 proves both that the
    // completion ran and that it was given true.
    ads.ShowInterstitial("3", "interstitial_vorn_battle", [&](bool r) { runs += r ? 1 : 0; });
    EXPECT_EQ(runs, 2);
    ads.ShowVideo("4", "reward_vorn_revive", nullptr);  // a null completion is skipped
    ads.LoadVideo("4");                                 // no adapter is needed in test mode, and none warns
    engine::LogCapture log;
    ads.RemoveBanner();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warn, "no ad network"));
}

// The readiness flag is tested before the id and before the adapter. That is why the first
// question leaves both the log and the adapter's calls empty, although the recording adapter would
// have answered true.
TEST_F(AdServiceTest, NotLoadedBeforeTheNetworkIsReadyAndUnknownIdsAreLogged) {
    std::shared_ptr<RecordingAdapter> adapter = Registered();
    GlobalState::IsAdReady = false;
    engine::LogCapture log;
    EXPECT_FALSE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(adapter->calls.empty());

    GlobalState::IsAdReady = true;
    EXPECT_TRUE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));
    // The adapter says loaded for whatever id it is asked, so this false comes from the service's
    // own lookup of registered listeners. The error names both the id and the path, which tells a
    // maintainer which placement asked.
    EXPECT_FALSE(AdService::Instance().IsLoaded("7", "reward_vorn_airdrop"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IsLoad is not contain:7, path : reward_vorn_airdrop"));
}

// Registration without a setup logs an error and leaves no trace: no listener and no setup object.
// The same call succeeds once InitSetup has run.
TEST_F(AdServiceTest, RegistrationNeedsTheSetupAndTheFirstListenerKeepsAnId) {
    AdService& ads = AdService::Instance();
    engine::LogCapture log;
    ads.InitVideo<VideoAdListener>({"4"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdArgs参数为空,请先执行InitSdkID"));
    EXPECT_EQ(ads.FindListener("4"), nullptr);
    EXPECT_EQ(ads.Setup(), nullptr);

    ads.InitSetup();
    ads.InitVideo<VideoAdListener>({"4"});
    const auto first = ads.FindListener("4");
    // Id 4 already belongs to the video listener, so just that id is refused, with an error, while
    // id 3 in the same list is still registered.
    ads.InitInterstitial<InterstitialAdListener>({"3", "4"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CreateAdAction is contain:4"));
    EXPECT_EQ(ads.FindListener("4"), first);
    EXPECT_NE(ads.FindListener("3"), nullptr);
    ASSERT_TRUE(ads.Setup()->interstitialIds.has_value());
    // The setup keeps the id list as it was passed, including the refused 4; ownership of an id is
    // decided by the listener lookup, not by this list.
    EXPECT_EQ(*ads.Setup()->interstitialIds, (std::vector<std::string>{"3", "4"}));
    EXPECT_FALSE(ads.Setup()->bannerIds.has_value());  // unset until registered
}

// Seven calls that need an adapter follow the capture, and together they leave a single warning.
// The guard is therefore shared by the forwards and not kept per method.
TEST_F(AdServiceTest, WithoutAnAdapterEveryForwardWarnsOnceAndDoesNothing) {
    AdService& ads = AdService::Instance();
    ads.InitSetup();
    ads.InitVideo<VideoAdListener>({"4"});
    ads.CreateNetwork(2, nullptr);  // no adapter exists for kind 2
    // With the flag down IsLoaded would return false at the readiness check, and its false below
    // would say nothing about the absent adapter.
    GlobalState::IsAdReady = true;
    engine::LogCapture log;
    ads.LoadVideo("4");
    ads.ShowBanner("2", "");
    ads.RemoveBanner();
    ads.RemoveNative();
    ads.ShowSplash("5", "");
    ads.ShowVideo("4", "reward_vorn_revive", [](bool) {});
    EXPECT_FALSE(ads.IsLoaded("4", "reward_vorn_revive"));
    EXPECT_EQ(log.Count("no ad network"), 1);
}

// A listener has one completion slot. The second show overwrites the first completion, which is
// then never run, and a close empties the slot, so one close pays one completion.
TEST_F(AdServiceTest, TwoShowsKeepTheSecondCompletionAndAClosePaysOnce) {
    std::shared_ptr<RecordingAdapter> adapter = Registered();
    // A video close is sent as AdVideoClosed, and the command bound to it here belongs to the path
    // that raises today's video count. The binding is made before the facade is created.
    AppFacade::BindCommand(AppNotification::AdVideoClosed, &MakeCommand<AdVideoCommand>);
    AppFacade::Create();
    std::vector<std::string> ran;
    AdService::Instance().ShowVideo("4", "reward_vorn_revive",
                                    [&](bool r) { ran.push_back(r ? "first+" : "first-"); });
    AdService::Instance().ShowVideo("4", "reward_vorn_revive",
                                    [&](bool r) { ran.push_back(r ? "second+" : "second-"); });
    // The facade does not hold back a second show while the first is pending; both calls reach the
    // adapter.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"ShowVideo(4)", "ShowVideo(4)"}));

    const AdEventHooks& hooks = HooksOf("4");
    hooks.videoClose("4", true);
    EXPECT_TRUE(ran.empty());  // handlers run on the main thread, at the next drain
    Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"second+"}));
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 1);

    // The slot was emptied by the first close, so this one finds no completion. The daily count
    // stays at 1 as well, which keeps a repeated SDK callback from using up the player's limit.
    hooks.videoClose("4", true);  // a duplicate or stray close: no reward, no count
    Drain();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 1);
}

// A refused show stops before the adapter, stores no completion and sends a toast notification
// instead. The mediator registered here listens for that notification and keeps its body for the
// checks at the end.
TEST_F(AdServiceTest, TheDailyLimitRefusesWithATwoSecondToast) {
    std::shared_ptr<RecordingAdapter> adapter = Registered();
    SetRemote("ads_game_config_video_count", "2");
    LocalizedTexts::VideoLimitReached = "No more videos today";
    auto toasts = std::make_shared<NotificationLog>(
        "toasts", std::vector<std::string>{std::string(UiNotification::ToastShow)});
    BodyArray body;
    toasts->onHeard = [&](INotification& n) { body = n.Bodys(); };
    Facade::Instance().RegisterMediator(toasts);

    struct Case {
        int today;
        bool shown;
    };
    // At exactly the limit a video still shows (limit >= count); one more refuses it.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.today);
        // Today's count must start from zero in each case: without the reset the second case would
        // add 3 to the 2 already counted.
        PlayStatsService::ResetForTests();
        for (int i = 0; i < c.today; ++i) PlayStatsService::Instance().AddVideoAd();
        adapter->calls.clear();
        toasts->heard.clear();
        AdService::Instance().ShowVideo("4", "reward_vorn_revive", [](bool) {});
        EXPECT_EQ(adapter->calls.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(toasts->heard.size(), c.shown ? 0u : 1u);
        EXPECT_EQ(AdService::Instance().FindListener("4")->HasCompletion(), c.shown);
        // The shown case leaves its completion waiting because no close is fired. Were it kept,
        // HasCompletion would still be true in the refused case that follows.
        AdService::Instance().FindListener("4")->SetCompletion(nullptr);
    }
    // The body comes from the second case, the one that sent a toast. Its first entry is the
    // localized text and its second the duration in seconds.
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].AsString(), "No more videos today");
    EXPECT_FLOAT_EQ(body[1].AsFloat(), 2.0f);
}

// Showing does not check that the id is registered, so id 8 goes to the adapter. There is no
// listener to hold its completion, though, and the close of another id must not run it.
TEST_F(AdServiceTest, AnUnregisteredVideoIdIsShownButCompletesNever) {
    std::shared_ptr<RecordingAdapter> adapter = Registered();
    bool ran = false;
    AdService::Instance().ShowVideo("8", "reward_vorn_revive", [&](bool) { ran = true; });
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"ShowVideo(8)"}));
    HooksOf("4").videoClose("4", true);
    Drain();
    EXPECT_FALSE(ran);
}

// Listeners, table-driven on a stepped clock.

TEST_F(AdServiceTest, ErrorsLeaveOneRetryDueTenSecondsAfterTheLastAndALoadCancelsIt) {
    // The retry belongs to the listener and is restarted by each error. With errors at 0 s and 4 s
    // the reload falls due at 14 s: nothing has happened at 13.9 s, and by 14.1 s there is one
    // reload, not two.
    struct Case {
        const char* id;
        const char* reload;
    };
    for (const Case c :
         {Case{"2", "LoadBanner(2)"}, Case{"3", "LoadInterstitial(3)"}, Case{"4", "LoadVideo(4)"}}) {
        SCOPED_TRACE(c.id);
        // Each kind starts with new listeners and a new adapter, so neither calls nor hooks from
        // the previous case may be carried over.
        ResetAds();
        std::shared_ptr<RecordingAdapter> adapter = Registered();
        const AdEventHooks& hooks = HooksOf(c.id);
        hooks.error(c.id, "no fill");
        // Frame drains the dispatcher before it steps the clock, so the error just fired is
        // handled at the start of this span and its ten seconds are counted from here.
        Frame(4.0);
        hooks.error(c.id, "no fill");
        Frame(9.9);  // 9.9 s after the second error, 13.9 s after the first
        EXPECT_TRUE(adapter->calls.empty());
        Frame(0.2);
        EXPECT_EQ(adapter->calls, (std::vector<std::string>{c.reload}));  // exactly one reload
        // Twenty more seconds show that the retry fires once and does not repeat by itself;
        // another reload needs another error.
        Frame(20.0);
        EXPECT_EQ(adapter->calls.size(), 1u);

        adapter->calls.clear();
        hooks.error(c.id, "no fill");
        Frame(5.0);
        // The load arrives 5 s after the error. The two 6 s spans then run the clock to 17 s, well
        // past the 10 s mark at which the retry would have fired.
        hooks.load(c.id);
        Frame(6.0);
        Frame(6.0);
        EXPECT_TRUE(adapter->calls.empty());  // the load within 10 s cancelled the retry
    }
}

// The mediator and the completion write to the same vector, so their relative order can be
// compared directly. Code listening for AdVideoClosed can count on running before the completion
// does.
TEST_F(AdServiceTest, AClosedVideoIsAnnouncedBeforeItsCompletionEvenWhenNotRewarded) {
    Registered();
    std::vector<std::string> order;
    auto closes = std::make_shared<NotificationLog>(
        "closes", std::vector<std::string>{std::string(AppNotification::AdVideoClosed)});
    BodyArray body;
    closes->onHeard = [&](INotification& n) {
        order.push_back("AdVideoClosed");
        body = n.Bodys();
    };
    Facade::Instance().RegisterMediator(closes);
    AdService::Instance().ShowVideo("4", "reward_vorn_revive", [&](bool r) {
        order.push_back(r ? "completion(true)" : "completion(false)");
    });
    // The false given here reaches the completion but not the notification, whose second entry is
    // still true. A listener of AdVideoClosed therefore cannot learn from it whether the player
    // earned the reward.
    HooksOf("4").videoClose("4", false);
    Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"AdVideoClosed", "completion(false)"}));
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].AsString(), "4");
    EXPECT_TRUE(body[1].AsBool());  // always true: every closed video is counted
}

// An interstitial has no reward to report, so its completion gets true on close. Both closes are
// queued before the drain, and the second finds the completion already taken, so the sum stays at
// 1.
TEST_F(AdServiceTest, InterstitialClosesCompleteWithTrueAndVideoLoadsAreAnnounced) {
    Registered();
    int completions = 0;
    AdService::Instance().ShowInterstitial("3", "interstitial_vorn_battle",
                                           [&](bool shown) { completions += shown; });
    HooksOf("3").close("3");
    HooksOf("3").close("3");
    Drain();
    EXPECT_EQ(completions, 1);
    // An unbound hook is empty, so whoever fires hooks must test it first, as the busy test below
    // does with videoClose.
    EXPECT_FALSE(static_cast<bool>(HooksOf("3").reward));  // interstitials bind no video hooks
    EXPECT_FALSE(static_cast<bool>(HooksOf("3").videoClose));

    auto loads = std::make_shared<NotificationLog>(
        "loads", std::vector<std::string>{std::string(AppNotification::AdVideoLoaded)});
    std::string loadedId;
    // The load notification carries the bare id as its single body, unlike AdVideoClosed, which
    // sends an array of two.
    loads->onHeard = [&](INotification& n) { loadedId = n.Body().AsString(); };
    Facade::Instance().RegisterMediator(loads);
    HooksOf("4").load("4");
    Drain();
    EXPECT_EQ(loadedId, "4");
}

// The flag tested here is the one the splash rule reads on a resume. A banner sets it on a click
// and not on its show, while a full interstitial or video sets it on show. The simple and native
// listeners leave it alone in the cases listed.
TEST_F(AdServiceTest, WhichShowsAndClicksMarkAnAdOnScreen) {
    struct Case {
        const char* what;
        std::shared_ptr<AdListener> listener;
        bool show;
        bool marks;
    };
    // The listeners are created directly, without the service, so no setup, adapter or registered
    // id is involved and the id passed to the hooks can be arbitrary.
    const Case cases[] = {
        {"banner show", AdListener::Create<BannerAdListener>(), true, false},
        {"banner click", AdListener::Create<BannerAdListener>(), false, true},
        {"interstitial show", AdListener::Create<InterstitialAdListener>(), true, true},
        {"video show", AdListener::Create<VideoAdListener>(), true, true},
        {"simple banner click", AdListener::Create<SimpleBannerAdListener>(), false, false},
        {"simple interstitial show", AdListener::Create<SimpleInterstitialAdListener>(), true, false},
        {"simple video show", AdListener::Create<SimpleVideoAdListener>(), true, false},
        {"native show", AdListener::Create<NativeAdListener>(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is shared static state, so a case that sets it would make the next one look
        // marked.
        SdkFlags::SetAdOnScreen(false);
        if (c.show) {
            c.listener->Hooks().show("x");
        } else {
            c.listener->Hooks().click("x");
        }
        Drain();
        EXPECT_EQ(SdkFlags::IsAdOnScreen(), c.marks);
    }
}

// A run that ends by itself waits while this says busy: from the show call to the ad's close, and never for
// a show that failed, a banner, or a video the daily limit refused.
TEST_F(AdServiceTest, TheScreenIsBusyFromAShowUntilItsCloseAndNeverAfterAFailedShow) {
    enum Step { Show, Display, Error, Close };
    struct Case {
        const char* what;
        std::string id;
        std::vector<std::pair<Step, bool>> steps;  // each step, then whether the screen is busy
    };
    // An error means two things depending on when it comes. Before the ad is displayed it ends the
    // show and frees the screen; once the ad is up it concerns a reload, and the screen stays busy
    // until the close. The repeated and stray closes check that the state settles at not busy.
    const std::vector<Case> cases = {
        {"an interstitial", "3", {{Show, true}, {Display, true}, {Close, false}, {Close, false}}},
        {"a video", "4", {{Show, true}, {Display, true}, {Close, false}}},
        {"a show the SDK refused", "3", {{Show, true}, {Error, false}}},
        {"a reload's error while up", "4", {{Show, true}, {Display, true}, {Error, true}, {Close, false}}},
        {"a stray close", "3", {{Close, false}}},
        {"a banner", "2", {{Show, false}, {Display, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may not inherit a busy screen or a waiting completion from the one before it.
        ResetAds();
        Registered();
        AdService& ads = AdService::Instance();
        const AdEventHooks& hooks = HooksOf(c.id);
        for (const auto& [step, busy] : c.steps) {
            switch (step) {
                case Show:
                    if (c.id == "3") ads.ShowInterstitial(c.id, "interstitial_vorn_battle", [](bool) {});
                    if (c.id == "4") ads.ShowVideo(c.id, "reward_vorn_revive", [](bool) {});
                    if (c.id == "2") ads.ShowBanner(c.id, "");
                    break;
                case Display:
                    hooks.show(c.id);
                    break;
                case Error:
                    hooks.error(c.id, "nothing to show");
                    break;
                case Close:
                    hooks.close(c.id);
                    // A closing video fires close and then videoClose, the order the proxy uses.
                    // Interstitial and banner listeners have no videoClose bound, hence the test.
                    if (hooks.videoClose) hooks.videoClose(c.id, true);
                    break;
            }
            Drain();
            EXPECT_EQ(IsAdScreenBusy(), busy) << "after step " << static_cast<int>(step);
        }
    }

    ResetAds();
    Registered();
    // The limit test is limit >= count, and 0 >= 1 fails, so one counted video is enough for a
    // refusal. The screen must not be marked busy on that path, because no close would ever come
    // to free it.
    SetRemote("ads_game_config_video_count", "0");
    PlayStatsService::Instance().AddVideoAd();  // today's count above the limit: refused with a toast
    AdService::Instance().ShowVideo("4", "reward_vorn_revive", [](bool) {});
    EXPECT_FALSE(IsAdScreenBusy());
}

// The busy state has to span two stages without a gap: the pacing service's short wait after its
// decision, and then the show until its close. A gap between them would let a run end underneath
// the ad.
TEST_F(AdServiceTest, ADecidedBattleInterstitialHoldsTheScreenThroughItsWaitAndItsShow) {
    ScopedWallClock clock(1'700'000'000'000);
    Registered();
    SetRemote("ads_game_config_open_interstitial", "1");
    InterstitialPacingService& pacing = InterstitialPacingService::Instance();
    pacing.InitConfig();
    // The timestamp is taken before the clock moves 30 s on, so the check that follows sees that
    // much time gone by.
    pacing.InitTimestamp();
    clock.AdvanceSeconds(30);
    PlayStatsService::Instance().StartBattle(10);
    pacing.CheckAndShowBattle();
    EXPECT_TRUE(IsAdScreenBusy());  // the 0.1 s wait before the show
    // Two frames of 0.1 s carry the clock past the 0.1 s wait, and the delayed show is made within
    // them.
    Frame(0.2);
    // An assert and not an expect: without a show, the busy checks and the hooks fired below would
    // prove nothing.
    ASSERT_EQ(pacing.ShownCount(), 1);
    EXPECT_TRUE(IsAdScreenBusy());  // asked of the network, not closed yet
    HooksOf("3").show("3");
    HooksOf("3").close("3");
    Drain();
    EXPECT_FALSE(IsAdScreenBusy());
}

}  // namespace
}  // namespace game::testing
