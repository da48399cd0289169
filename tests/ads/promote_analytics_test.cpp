// Cross-promotion links and rewards, analytics events and the native callback receiver.
#include <gtest/gtest.h>

#include "ads/analytics_service.h"
#include "ads/cross_promote_service.h"
#include "ads/native_callback_receiver.h"
#include "ads/promote_mediator.h"
#include "core/notifications/app_notifications.h"
#include "engine/platform/url_opener.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

using PromoteTest = AdsTest;

TEST_F(PromoteTest, LinksAreTakenModuloTheirCountAndTheAlternationCountsBothPopUps) {
    CrossPromoteService& promote = CrossPromoteService::Instance();
    // Links are read from the remote config on each call, so the lists set below work on the same
    // service.
    EXPECT_EQ(promote.GetAppUrl(), "");  // no list: nothing to open
    SetRemote("Cross_AppUrls", "https://a;https://b;https://c");
    SetRemote("Cross_H5Urls", "https://web");
    EXPECT_EQ(promote.GetAppUrl(), "https://a");
    for (int i = 0; i < 4; ++i) promote.AdvanceAppIndex();
    EXPECT_EQ(promote.GetAppUrl(), "https://b");  // 4 mod 3 = 1
    promote.AdvanceH5Index();
    // Index 1 with a single link wraps to 0, the same link again.
    EXPECT_EQ(promote.GetH5Url(), "https://web");

    // Clears the five advances made above, so the count below starts from zero.
    CrossPromoteService::ResetForTests();
    CrossPromoteService::Instance().AdvanceAppIndex();
    CrossPromoteService::Instance().AdvanceH5Index();
    // One app advance and one web advance add up in a single shared counter.
    EXPECT_EQ(CrossPromoteService::Instance().Alternation(), 2);
}

TEST_F(PromoteTest, TheDueTestsAlternateAndWaitFiftySeconds) {
    ScopedWallClock clock(1'700'000'000'000);
    CrossPromoteService& promote = CrossPromoteService::Instance();
    EXPECT_TRUE(promote.IsAppDue());  // even alternation, long after 0
    EXPECT_FALSE(promote.IsH5Due());  // odd only
    // Does two things: it makes the alternation odd, which is the web game's turn, and it starts
    // the 50 s wait.
    promote.AdvanceAppIndex();
    EXPECT_FALSE(promote.IsH5Due());  // 50 s have not passed
    clock.AdvanceSeconds(50);
    // Exactly 50 s is enough.
    EXPECT_TRUE(promote.IsH5Due());
    // The wait is over for the app pop-up too, but the odd count still keeps it back.
    EXPECT_FALSE(promote.IsAppDue());
}

TEST_F(PromoteTest, RewardsKeepTheFirstRowOfAKindAndDefaultToNoCoins) {
    // Rows 1 and 2 are both kind 1, so 500 is kept and 9 is dropped with a warning. Row 3 is kind
    // 2 and is not what GetPromoteReward looks for.
    SetTable("BonusReward_cs_Config",
             R"([{"RewardID": 1, "RewardType": 1, "RewardCount": 500},
                 {"RewardID": 2, "RewardType": 1, "RewardCount": 9},
                 {"RewardID": 3, "RewardType": 2, "RewardCount": 13}])");
    engine::LogCapture log;
    CrossPromoteService::Instance().LoadRewards();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "repeats reward kind 1"));
    CrossPromoteRewardData reward = CrossPromoteService::Instance().GetPromoteReward();
    EXPECT_EQ(reward.kind, PromoteRewardKind::Coin);
    EXPECT_EQ(reward.count, 500);

    // The second load has no coin row, so this also checks that the 500 of the first load does not
    // survive it.
    SetTable("BonusReward_cs_Config", R"([{"RewardID": 3, "RewardType": 2, "RewardCount": 13}])");
    CrossPromoteService::Instance().LoadRewards();
    // Cleared after loading, so the warning checked below must come from GetPromoteReward.
    log.Clear();
    reward = CrossPromoteService::Instance().GetPromoteReward();
    EXPECT_EQ(reward.kind, PromoteRewardKind::Coin);
    EXPECT_EQ(reward.count, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "no row of kind 1"));
}

TEST_F(PromoteTest, ThePromoteButtonPaysTheCoinsWhetherOrNotALinkOpened) {
    SetTable("BonusReward_cs_Config", R"([{"RewardID": 1, "RewardType": 1, "RewardCount": 500}])");
    CrossPromoteService::Instance().LoadRewards();
    auto gold = std::make_shared<NotificationLog>(
        "gold", std::vector<std::string>{std::string(AppNotification::GoldGainAnim)});
    BodyArray body;
    // Keeps only the latest body; the number of payments is read from the heard list.
    gold->onHeard = [&](INotification& n) { body = n.Bodys(); };
    Facade::Instance().RegisterMediator(gold);
    // The list of opened links is global, so entries from earlier tests are removed before the
    // empty check.
    engine::ClearOpenedUrls();

    PromoteAppMediator app(nullptr);
    app.Init();
    app.ClickPromote();  // no links configured: nothing opens, the reward is still paid
    EXPECT_TRUE(engine::OpenedUrls().empty());
    ASSERT_EQ(body.size(), 3u);
    // Element 0 is the amount and element 2 names the pop-up that paid.
    EXPECT_DOUBLE_EQ(body[0].AsDouble(), 500.0);
    EXPECT_EQ(body[2].AsString(), "PromoteApp");

    SetRemote("Cross_H5Urls", "https://one;https://two");
    // Index 1 of two links picks the second one.
    CrossPromoteService::Instance().AdvanceH5Index();
    PromoteWebGameMediator web(nullptr);
    web.Init();
    web.ClickPromote();
    EXPECT_EQ(engine::OpenedUrls(), (std::vector<std::string>{"https://two"}));
    EXPECT_EQ(body[2].AsString(), "PromoteH5");
    // One payment for each click, with and without a link.
    EXPECT_EQ(gold->heard.size(), 2u);
}

TEST_F(PromoteTest, MaximumTestsCompareTheLeadingNumber) {
    CrossPromoteService& promote = CrossPromoteService::Instance();
    // Three counted videos reach the default limit of 3, so the comparison is inclusive. The
    // number after the colon plays no part.
    for (int i = 0; i < 3; ++i) promote.CountRewarded();
    EXPECT_TRUE(promote.IsRewardedMax());  // "3:1"
    // No number can be read before the colon. With nothing counted yet, a limit taken as 0 would
    // already be reached, so false shows that it is not read that way.
    SetRemote("Ads_INT_MAX_Times", "x:1");
    EXPECT_FALSE(promote.IsInterstitialMax());
}

TEST_F(PromoteTest, AnalyticsSendsTwoArraysAndNothingInTestMode) {
    auto sdk = std::make_shared<RecordingSdk>();
    InstallAdSdk(sdk);
    AnalyticsService& analytics = AnalyticsService::Instance();
    // An event sent before Init is dropped, not queued: it is missing from the list checked after
    // Init.
    analytics.SendEvent("before_init", {});
    EXPECT_TRUE(sdk->calls.empty());
    analytics.Init();
    analytics.SendEvent("level_start", {});
    analytics.SendEvent("level_end", {{"level", "3"}, {"result", "win"}});
    // The recorded numbers are the lengths of the key and value arrays, so an event without
    // parameters still passes two empty arrays.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"fireBaseOnEvent(level_start,0,0)",
                                                    "fireBaseOnEvent(level_end,2,2)"}));

    AnalyticsService::ResetForTests();
    sdk->calls.clear();
    // Set before Init, which then makes no bridge, so events have nowhere to go.
    AnalyticsService::Instance().SetTestFlag(true);
    AnalyticsService::Instance().Init();
    AnalyticsService::Instance().SendEvent("level_start", {});
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_FALSE(AnalyticsService::Instance().HasBridge());
    EXPECT_FALSE(AnalyticsEventBridge::ToJavaMap(nullptr).has_value());
}

TEST_F(PromoteTest, TheReceiverRunsOnlyRegisteredShareActionsByName) {
    NativeCallbackReceiver::currentShareKind = ShareKind::Continue;
    // True means that the name is known, not that an action ran.
    EXPECT_TRUE(NativeCallbackReceiver::CallByName("OnShareSuccess", "ok"));  // nothing registered: nothing
    int successes = 0;
    NativeCallbackReceiver::shareSuccessActions[ShareKind::Continue] = [&] { ++successes; };
    EXPECT_TRUE(NativeCallbackReceiver::CallByName("OnShareSuccess", "ok"));
    // A failure is accepted but must not run the success action, so the count stays at 1.
    EXPECT_TRUE(NativeCallbackReceiver::CallByName("OnShareFail", "no"));
    EXPECT_EQ(successes, 1);
    // A payload without the separator is still accepted.
    EXPECT_TRUE(NativeCallbackReceiver::CallByName("OnPaySuccess", "no bar here"));
    // Names are matched with their case.
    EXPECT_FALSE(NativeCallbackReceiver::CallByName("onsharesuccess", "ok"));
    // The map is static and its action refers to the local counter, so it must be emptied before
    // the test ends. A later call would otherwise write to a variable that is gone.
    NativeCallbackReceiver::shareSuccessActions.clear();
    NativeCallbackReceiver::currentShareKind = ShareKind::None;
}

}  // namespace
}  // namespace game::testing
