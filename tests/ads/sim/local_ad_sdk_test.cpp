// The local stand-in SDK on the stepped clock: what it calls back, when, from where, and what it does to the
// app while its full-screen ad is up.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/analytics_service.h"
#include "ads/sim/ad_screen_view.h"
#include "ads/sim/local_ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

// Records each callback with the thread it came from.
class RecordingProxy final : public Quendrix {
public:
    // Returns a copy made under the lock, so a test can compare it while an SDK thread may still
    // be adding entries.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Also true when nothing has been recorded, so a test should check the calls themselves before
    // it relies on this.
    bool AllOffMainThread(std::thread::id main) const {
        std::lock_guard lock(mutex_);
        for (const std::thread::id& t : threads_)
            if (t == main) return false;
        return true;
    }
    void OnQRBInitvornCompete() override { Add("init"); }
    // The kind is dereferenced without a check here and in the four callbacks below, so the SDK
    // has to pass one every time. A callback without a kind would be undefined behaviour, not a
    // failed expectation.
    void OnQRBLoadvornCompetle(std::optional<std::string_view> k) override { Add("load " + std::string(*k)); }
    void OnDisplay(std::optional<std::string_view> k) override { Add("display " + std::string(*k)); }
    void OnClick(std::optional<std::string_view> k) override { Add("click " + std::string(*k)); }
    void OnQRBvornHidden(std::optional<std::string_view> k, bool r) override {
        Add("hidden " + std::string(*k) + (r ? " rewarded" : " unrewarded"));
    }
    void OnQRBvornThrow(std::optional<std::string_view> k, std::string_view) override {
        Add("throw " + std::string(*k));
    }

private:
    // One lock covers both pushes, so calls_ and threads_ keep the same length and entry i in each
    // belongs to the same callback.
    void Add(std::string s) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(s));
        threads_.push_back(std::this_thread::get_id());
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::thread::id> threads_;
};

// Holds one SDK, the proxy that records its callbacks and a fake app that logs what the SDK does
// to it. Time moves only through Run, so a test loads, steps past the delay, shows and steps
// again. Make registers whatever proxy holds at that moment, so a test that wants a fresh record
// must replace proxy before it calls Make.
class LocalAdSdkTest : public ::testing::Test {
protected:
    void Make(AdSimSettings settings, bool autoClose = true) {
        LocalAdSdk::Options options{.settings = settings,
                                    .clocking = LocalAdSdk::Clocking::Stepped,
                                    .autoClose = autoClose,
                                    .app = {}};
        // These hooks capture the fixture and write to plain members without a lock. The tests
        // read app straight after a show or a Run.
        options.app.pause = [this](bool p) { app.push_back(p ? "pause(true)" : "pause(false)"); };
        options.app.timeScale = [this] { return timeScale; };
        options.app.setTimeScale = [this](float s) {
            timeScale = s;
            // The scale is logged in tenths, which keeps the text free of float digits: 0.5
            // becomes "timeScale(5)" and 1.0 would become "timeScale(10)".
            app.push_back("timeScale(" + std::to_string(static_cast<int>(s * 10)) + ")");
        };
        sdk = std::make_unique<LocalAdSdk>(std::move(options));
        sdk->AdsInversor().Pusibvornlish(proxy);
    }
    // Steps the clock in 0.1 s frames for the given seconds.
    void Run(double seconds) {
        // The small slack absorbs rounding. Ten additions of 0.1 give just under 1.0, so without
        // it Run(1.0) would take eleven steps. The clock itself carries on from one Run to the
        // next.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            now += 0.1;
            sdk->Update(now, 0.1);
        }
    }
    engine::World world;
    std::shared_ptr<RecordingProxy> proxy = std::make_shared<RecordingProxy>();
    std::unique_ptr<LocalAdSdk> sdk;
    std::vector<std::string> app;
    float timeScale = 1.0f;
    double now = 0.0;
};

// Init comes somewhere between 0.4 and 0.6 s, which the two short runs bracket. The expectations
// read the record right after Run with no waiting, so Update must have delivered the due callbacks
// from the SDK thread before it returns.
TEST_F(LocalAdSdkTest, InitLoadAndAWatchedVideoComeInOrderFromTheSdkThread) {
    Make({});
    Run(0.4);
    EXPECT_TRUE(proxy->Calls().empty());
    Run(0.2);
    EXPECT_EQ(proxy->Calls(), (std::vector<std::string>{"init"}));
    sdk->RewardInversor().LoadvornQRB("4");
    EXPECT_FALSE(sdk->RewardInversor().HasvornQRB());
    Run(1.0);
    EXPECT_TRUE(sdk->RewardInversor().HasvornQRB());
    sdk->RewardInversor().ShowvornQRB();
    EXPECT_FALSE(sdk->RewardInversor().HasvornQRB());  // false once shown, and no reload by itself
    ASSERT_TRUE(sdk->Screen().has_value());
    Run(5.1);
    EXPECT_FALSE(sdk->Screen().has_value());
    EXPECT_EQ(proxy->Calls(),
              (std::vector<std::string>{"init", "load CVVV", "display CVVV", "hidden CVVV rewarded"}));
    EXPECT_TRUE(proxy->AllOffMainThread(std::this_thread::get_id()));
    // Three seconds is well past the one-second load delay, so a reload started by the SDK itself
    // would show up here as a ready ad or a pending call.
    Run(3.0);
    EXPECT_FALSE(sdk->RewardInversor().HasvornQRB());
    EXPECT_EQ(sdk->PendingCalls(), 0u);
}

// The ad lasts 2 s: 1.0 s after the show it is still up, and at 2.1 s it has closed itself.
// Starting from a scale of 0.5 proves that the SDK puts back the value it found instead of writing
// 1.
TEST_F(LocalAdSdkTest, TheAppIsPausedWhileTheAdIsUpAndResumedBeforeHidden) {
    Make({.adSeconds = 2.0});
    timeScale = 0.5f;
    // The load is asked for before init has come back. The 1.6 s that follow leave room for both
    // the init and the load delay.
    sdk->InterstialInversor().LoadvornQRB("3");
    Run(1.6);
    sdk->InterstialInversor().ShowvornQRB();
    // No step lies between the show and this check, so the pause and the zero scale must happen
    // inside the show call, in that order.
    EXPECT_EQ(app, (std::vector<std::string>{"pause(true)", "timeScale(0)"}));
    Run(1.0);
    EXPECT_TRUE(sdk->Screen().has_value());
    EXPECT_FALSE(sdk->Screen()->IsCloseVisible());  // an interstitial's close shows after 2 s
    Run(1.1);
    // The undo runs in reverse order: the scale comes back first, then the pause is lifted.
    EXPECT_EQ(app, (std::vector<std::string>{"pause(true)", "timeScale(0)", "timeScale(5)", "pause(false)"}));
    EXPECT_FLOAT_EQ(timeScale, 0.5f);
    EXPECT_EQ(proxy->Calls().back(), "hidden BIII unrewarded");
}

TEST_F(LocalAdSdkTest, RewardedSettingAndAnEarlyCloseDecideTheRewardedFlag) {
    struct Case {
        AdSimRewarded rewarded;
        bool closeEarly;
        const char* hidden;
    };
    // Watch pays only for a video seen to its end, Never refuses even then, and Always pays even
    // when the ad is closed early.
    const Case cases[] = {
        {AdSimRewarded::Watch, false, "hidden CVVV rewarded"},
        {AdSimRewarded::Watch, true, "hidden CVVV unrewarded"},
        {AdSimRewarded::Never, false, "hidden CVVV unrewarded"},
        {AdSimRewarded::Always, true, "hidden CVVV rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        // A new proxy per case keeps the records apart. The clock is not set back, though: after
        // the first case's 1.6, 5.5 and 0.1 s, the second SDK gets its first Update at about 7.3
        // s.
        proxy = std::make_shared<RecordingProxy>();
        Make({.rewarded = c.rewarded}, /*autoClose=*/false);
        sdk->RewardInversor().LoadvornQRB("4");
        Run(1.6);
        sdk->RewardInversor().ShowvornQRB();
        // Two seconds stop in the middle of the video, while 5.5 s go past its end. With autoClose
        // off the screen stays up in both cases.
        Run(c.closeEarly ? 2.0 : 5.5);
        EXPECT_TRUE(sdk->Screen().has_value());  // windowed: the player closes it
        sdk->CloseAd();
        Run(0.1);
        const std::vector<std::string> calls = proxy->Calls();
        EXPECT_EQ(calls.back(), c.hidden);
        // Reaching the end and then closing must not report hidden twice, so the callback is
        // counted as well as compared.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& s) { return s.starts_with("hidden"); }),
                  1);
    }
}

// The first throw answers the load, which a fill rate of 0 always refuses, and the second answers
// the show. Clicks are switched on to prove that none is made up for an ad that was never
// displayed.
TEST_F(LocalAdSdkTest, NoFillThrowsAndAShowWithNothingLoadedThrowsWithoutHidden) {
    Make({.fillRate = 0.0, .click = true});
    sdk->RewardInversor().LoadvornQRB("4");
    Run(1.6);
    sdk->RewardInversor().ShowvornQRB();
    Run(6.0);
    EXPECT_EQ(proxy->Calls(), (std::vector<std::string>{"init", "throw CVVV", "throw CVVV"}));
    EXPECT_TRUE(app.empty());  // nothing came on screen
}

TEST_F(LocalAdSdkTest, BannerSplashAndClicks) {
    Make({.click = true});
    sdk->BannerInversor().LoadvornQRB("2");
    sdk->InterstialInversor().LoadvornQRB("3");
    Run(1.6);
    sdk->BannerInversor().ShowvornQRB();
    EXPECT_TRUE(sdk->IsBannerVisible());
    // One step lets the banner's display callback arrive before the banner is removed.
    Run(0.1);
    sdk->BannerInversor().RemovevornQRB();
    EXPECT_FALSE(sdk->IsBannerVisible());
    sdk->SplashInversor().ShowQX9NYAdsFunc("5", "");
    ASSERT_TRUE(sdk->Screen().has_value());
    EXPECT_EQ(sdk->Screen()->kind, AdScreen::Kind::Splash);
    Run(2.1);
    EXPECT_FALSE(sdk->Screen().has_value());  // a splash closes itself, even windowed
    sdk->InterstialInversor().ShowvornQRB();
    Run(5.1);
    // The list also shows what stays silent: the banner gets no click although clicks are on, its
    // removal reports nothing, and the splash reports nothing at all.
    EXPECT_EQ(proxy->Calls(),
              (std::vector<std::string>{"init", "load Abbb", "load BIII", "display Abbb", "display BIII",
                                        "click BIII", "hidden BIII unrewarded"}));
    EXPECT_EQ(app.size(), 4u);  // the interstitial paused the app; the splash did not
}

TEST_F(LocalAdSdkTest, OneSeedGivesOneTraceAcrossThreads) {
    // Each run gets a new proxy, a clock at zero and a new SDK, so only the seed and the thread
    // count differ. A fill rate of 0.5 makes every load depend on a random draw, which gives two
    // seeds something to differ in.
    auto trace = [this](std::uint64_t seed, int threads) {
        proxy = std::make_shared<RecordingProxy>();
        now = 0.0;
        Make({.fillRate = 0.5, .seed = seed, .sdkThreads = threads});
        for (int i = 0; i < 12; ++i) {
            sdk->RewardInversor().LoadvornQRB("4");
            Run(1.1);
            sdk->RewardInversor().ShowvornQRB();
            Run(5.2);
        }
        return sdk->Trace();
    };
    // The lambda returns the trace by value, so it outlives the SDK that the next call to Make
    // replaces.
    const auto first = trace(7, 1);
    EXPECT_EQ(trace(7, 1), first);
    EXPECT_EQ(trace(7, 2), first);  // one lane per kind: a kind's calls keep their order
    EXPECT_NE(trace(8, 1), first);
}

TEST_F(LocalAdSdkTest, AnAnalyticsEventWithAnEmptyMapArrivesAsTwoEmptyArrays) {
    Make({});
    std::shared_ptr<LocalAdSdk> shared(sdk.get(), [](LocalAdSdk*) {});  // owned by the fixture
    InstallAdSdk(shared);
    AnalyticsService::ResetForTests();
    AnalyticsService::Instance().Init();
    // The SDK takes keys and values as two arrays matched by index. An empty map must still arrive
    // as an event, with both arrays empty.
    AnalyticsService::Instance().SendEvent("level_start", {});
    AnalyticsService::Instance().SendEvent("level_end", {{"level", "2"}});
    // The installed pointer does not keep the SDK alive, because its deleter does nothing. It has
    // to be taken out before the fixture destroys the SDK, or later code would reach a dead
    // object.
    InstallAdSdk(nullptr);
    const auto events = sdk->AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_TRUE(events[0].keys.empty());
    EXPECT_TRUE(events[0].values.empty());
    EXPECT_EQ(events[1].keys, (std::vector<std::string>{"level"}));
    EXPECT_EQ(events[1].values, (std::vector<std::string>{"2"}));
    AnalyticsService::ResetForTests();
}

TEST_F(LocalAdSdkTest, SettingsAndTextsReadWithDefaultsForBadFields) {
    engine::LogCapture log;
    // Three fields are bad: a negative load time, an unknown rewarded word and 20 SDK threads.
    // Each falls back to its default alone and logs one line, hence the count of 3, while the good
    // fields around them are kept.
    const AdSimSettings s = AdSimSettings::FromJson(nlohmann::json::parse(
        R"({"init_seconds": 0.1, "load_seconds": -1, "ad_seconds": 3, "fill_rate": 0.25, "rewarded": "sometimes",
            "click": true, "seed": 9, "sdk_threads": 20})"));
    EXPECT_DOUBLE_EQ(s.initSeconds, 0.1);
    EXPECT_DOUBLE_EQ(s.loadSeconds, 1.0);
    EXPECT_DOUBLE_EQ(s.adSeconds, 3.0);
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.rewarded, AdSimRewarded::Watch);
    EXPECT_TRUE(s.click);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.sdkThreads, 1);
    EXPECT_EQ(log.Count("ad_sim: settings field"), 3);

    const nlohmann::json texts = nlohmann::json::parse(
        R"({"en": {"title": "Advertisement", "reward_in": "Reward in {0} s", "close": "Close"},
            "zh": {"title": "广告", "reward_in": "{0} 秒后获得奖励"}})");
    const AdSimTexts zh = AdSimTexts::FromJson(texts, "zh");
    EXPECT_EQ(zh.title, "广告");
    EXPECT_EQ(zh.RewardInText(3), "3 秒后获得奖励");
    EXPECT_EQ(zh.close, "Close");  // missing in Chinese: the English text
    EXPECT_EQ(AdSimTexts::FromJson(texts, "en").RewardInText(5), "Reward in 5 s");
}

// The view changes only when Sync is called, so each check follows one. For a 3 s ad the text
// reads 3 at the show, 2 after one second and nothing after 3.1 s, when the button turns from X to
// Close.
TEST_F(LocalAdSdkTest, TheDrawnVideoCountsDownAndItsButtonReadsCloseAtTheEnd) {
    Make({.adSeconds = 3.0}, /*autoClose=*/false);
    AdScreenView view(*sdk);
    view.Sync();
    EXPECT_EQ(view.Root(), nullptr);  // nothing is built before the first ad
    sdk->RewardInversor().LoadvornQRB("4");
    Run(1.6);
    sdk->RewardInversor().ShowvornQRB();
    view.Sync();
    ASSERT_NE(view.Root(), nullptr);
    EXPECT_EQ(view.CountdownText(), "Reward in 3 s");
    EXPECT_EQ(view.ButtonText(), "X");
    Run(1.0);
    view.Sync();
    EXPECT_EQ(view.CountdownText(), "Reward in 2 s");
    Run(2.1);
    view.Sync();
    EXPECT_EQ(view.CountdownText(), "");
    EXPECT_EQ(view.ButtonText(), "Close");
    sdk->CloseAd();
    view.Sync();
    EXPECT_EQ(view.ButtonText(), "");
    // Closing takes the screen away at once, but the hidden callback needs one more step of the
    // clock to arrive.
    Run(0.1);
    EXPECT_EQ(proxy->Calls().back(), "hidden CVVV rewarded");
}

}  // namespace
}  // namespace game
