// The Android adapter and its callback proxy over a recording SDK: init, the kind codes, the close order,
// the banner backdrop and the splash rule.
#include <gtest/gtest.h>

#include "ads/ad_listeners.h"
#include "ads/android_ad_network.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

// Two logs separate the directions: sdk->calls holds what the game asks of the SDK, and fired
// holds what the proxy raises towards the game. A test calls Make, usually CompleteInit next, and
// then plays the SDK by calling the proxy's callbacks.
class NetworkProxyTest : public AdsTest {
protected:
    // A network over the recording SDK, with hooks that record what fires, entered as the facade's adapter.
    void Make(bool withBanner = true) {
        AdSetupData setup;
        setup.videoIds = std::vector<std::string>{"4"};
        setup.interstitialIds = std::vector<std::string>{"3"};
        if (withBanner) setup.bannerIds = std::vector<std::string>{"2"};
        // The pairs hold pointers into setup, so the lambdas are stored in the setup that Init
        // receives below. The array is a temporary, but the hooks it points at are not.
        for (auto [hooks, name] :
             {std::pair{&setup.videoHooks, "video"}, std::pair{&setup.interstitialHooks, "inter"},
              std::pair{&setup.bannerHooks, "banner"}}) {
            // A lambda cannot capture a structured binding before C++20, so the name is copied
            // into a string that every lambda then owns.
            const std::string kind = name;
            hooks->load = [this, kind](const std::string& id) {
                fired.push_back(kind + ".load(" + id + ")");
            };
            hooks->show = [this, kind](const std::string& id) {
                fired.push_back(kind + ".show(" + id + ")");
            };
            hooks->click = [this, kind](const std::string& id) {
                fired.push_back(kind + ".click(" + id + ")");
            };
            hooks->close = [this, kind](const std::string& id) {
                fired.push_back(kind + ".close(" + id + ")");
            };
            hooks->error = [this, kind](const std::string& id, const std::string& m) {
                fired.push_back(kind + ".error(" + id + "," + m + ")");
            };
            // The amount is cut to a whole number for a stable text, so 0.5 would be recorded as
            // 0.
            hooks->reward = [this, kind](const std::string& id, const std::string& type, float amount) {
                fired.push_back(kind + ".reward(" + id + "," + type + "," +
                                std::to_string(static_cast<int>(amount)) + ")");
            };
            hooks->videoClose = [this, kind](const std::string& id, bool r) {
                fired.push_back(kind + ".videoClose(" + id + "," + (r ? "true" : "false") + ")");
            };
        }
        network = std::make_shared<AndroidAdNetwork>(sdk);
        // The backdrop action and the facade's adapter are both in place before Init runs, so
        // nothing raised during init could be lost to a missing receiver.
        network->Proxy().SetBackdropAction([this](bool show) { backdrop.push_back(show); });
        AdService::Instance().SetAdapterForTests(network);
        network->Init(setup, [this](bool ok, const std::string& message) {
            initOk = ok;
            initMessage = message;
        });
    }
    // Needs Make first, since the SDK has no proxy before Init registers one. The callback merely
    // posts the init step; the drain is what runs it.
    void CompleteInit() {
        sdk->proxy->OnQRBInitvornCompete();
        Drain();
    }

    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    std::shared_ptr<AndroidAdNetwork> network;
    std::vector<std::string> fired;
    std::vector<bool> backdrop;
    bool initOk = false;
    // A start value other than the empty string tells a callback that reported an empty message
    // apart from one that never ran.
    std::string initMessage = "unset";
};

// Init reports success as soon as the proxy is handed over, before the SDK is ready. Ids count as
// known, and the first loads are requested, when the posted init step has run, so success here
// does not mean that an ad can be shown.
TEST_F(NetworkProxyTest, InitRegistersTheProxyReportsAtOnceAndLoadsEveryKindOnceTheSdkIsReady) {
    Make();
    EXPECT_TRUE(initOk);
    EXPECT_EQ(initMessage, "");
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Pusibvornlish"}));
    EXPECT_FALSE(network->IsLoaded("2"));  // the lists fill only when the SDK reports its init
    EXPECT_FALSE(network->IsLoaded("4"));

    sdk->proxy->OnQRBInitvornCompete();
    EXPECT_EQ(sdk->calls.size(), 1u);  // the init step runs on the main thread
    Drain();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Pusibvornlish", "RewardInversor.LoadvornQRB(4)",
                                                    "InterstialInversor.LoadvornQRB(3)",
                                                    "BannerInversor.LoadvornQRB(2)"}));
    EXPECT_TRUE(network->IsLoaded("2"));  // a banner id counts as loaded once init completed
    // For a video the answer is the SDK's own: the id is in the list, yet it turns false when the
    // SDK has none ready. Id 9 below is in no list and is false whatever the SDK holds.
    sdk->reward.has = false;
    EXPECT_FALSE(network->IsLoaded("4"));
    sdk->interstitial.has = true;
    EXPECT_TRUE(network->IsLoaded("3"));
    EXPECT_FALSE(network->IsLoaded("9"));
}

// The hooks fire inside the callback, while the reload waits for the main thread. The reward hook
// fires even though the flag is false, so it is no proof of a reward; videoClose is the hook that
// passes the flag on.
TEST_F(NetworkProxyTest, AClosedVideoFiresRewardCloseAndVideoCloseThenReloads) {
    Make();
    CompleteInit();
    sdk->calls.clear();
    sdk->proxy->OnQRBvornHidden("CVVV", false);
    EXPECT_EQ(fired, (std::vector<std::string>{"video.reward(4,video,0)", "video.close(4)",
                                               "video.videoClose(4,false)"}));
    EXPECT_TRUE(sdk->calls.empty());  // the reload is posted
    Drain();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"RewardInversor.LoadvornQRB(4)"}));

    fired.clear();
    sdk->calls.clear();
    // An interstitial raises close alone. The true given here appears in no hook, and the next ad
    // is reloaded just as for a video.
    sdk->proxy->OnQRBvornHidden("BIII", true);
    Drain();
    EXPECT_EQ(fired, (std::vector<std::string>{"inter.close(3)"}));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"InterstialInversor.LoadvornQRB(3)"}));
}

// Kinds are compared as whole strings, so a different case or a trailing space is ignored.
// CompleteInit is not called, which shows that callbacks find their ids without the init step.
TEST_F(NetworkProxyTest, KindCodesAreExactAndCaseSensitive) {
    Make();
    struct Case {
        std::optional<std::string_view> kind;
        const char* fires;  // "" when ignored
    };
    const Case cases[] = {
        {"CVVV", "video.load(4)"},
        {"BIII", "inter.load(3)"},
        {"Abbb", "banner.load(2)"},
        {"cvvv", ""},
        {"Cvvv", ""},
        {std::nullopt, ""},
        {"", ""},  // native: no native ids registered, so nothing fires
        {"CVVV ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? std::string(*c.kind) : "absent");
        fired.clear();
        // Three different callbacks run for each kind. For an accepted kind the load hook comes
        // first, so the front entry is enough; for a rejected one the list must stay empty after
        // all three.
        sdk->proxy->OnQRBLoadvornCompetle(c.kind);
        sdk->proxy->OnQRBvornThrow(c.kind, "m");
        sdk->proxy->OnQRBvornHidden(c.kind, true);
        if (*c.fires == '\0') {
            EXPECT_TRUE(fired.empty());
        } else {
            ASSERT_FALSE(fired.empty());
            EXPECT_EQ(fired.front(), c.fires);
        }
    }
}

// A banner that was requested may not have been drawn yet, so the first backdrop waits for the
// SDK's display callback. The drain after ShowBanner rules out a backdrop that was merely posted.
TEST_F(NetworkProxyTest, TheBackdropShowsOnlyAfterTheFirstBannerDisplay) {
    Make();
    CompleteInit();
    network->ShowBanner("2", "");
    Drain();
    EXPECT_TRUE(backdrop.empty());
    EXPECT_FALSE(network->Proxy().IsBannerShown());

    sdk->proxy->OnDisplay("Abbb");
    EXPECT_TRUE(backdrop.empty());  // posted to the main thread
    Drain();
    EXPECT_EQ(backdrop, (std::vector<bool>{true}));
    EXPECT_EQ(fired.back(), "banner.show(2)");

    // Removing the banner hides the backdrop directly, without a drain, and the next show brings
    // it back the same way. That accounts for true, false, true below; changes that come from SDK
    // callbacks are posted instead.
    network->RemoveBanner();
    EXPECT_EQ(sdk->calls.back(), "BannerInversor.RemovevornQRB()");
    network->ShowBanner("2", "");  // every later show brings the backdrop at once
    EXPECT_EQ(backdrop, (std::vector<bool>{true, false, true}));
    sdk->proxy->OnQRBvornHidden("Abbb", false);
    Drain();
    EXPECT_EQ(backdrop.back(), false);
}

// In these rows a splash needs the first switch on, and then either the second switch on or no ad
// on screen before. For example 1, 0 after an ad gives none, while 1, 1 after an ad gives one.
TEST_F(NetworkProxyTest, TheSplashRuleFollowsTheTwoRemoteSwitchesAndTheAdOnScreenFlag) {
    Make();
    struct Case {
        const char* hot;
        const char* crazy;
        bool adWasOnScreen;
        bool splash;
    };
    const Case cases[] = {
        {"0", "0", false, false}, {"0", "1", false, false}, {"1", "0", false, true},
        {"1", "0", true, false},  {"1", "1", true, true},   {"0", "1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hot) + c.crazy + (c.adWasOnScreen ? " after an ad" : ""));
        SetRemote("isHotStaringForSplash", c.hot);
        SetRemote("isHotSplashCrazy", c.crazy);
        SdkFlags::SetAdOnScreen(c.adWasOnScreen);
        sdk->calls.clear();
        AdService::Instance().ShowSplash("5", "");
        // The emptiness test has to come first, because back() on an empty vector is undefined.
        EXPECT_EQ(!sdk->calls.empty() && sdk->calls.back() == "ShowQX9NYAdsFunc(5,)", c.splash);
        // The flag is cleared even when the first switch is off and no splash was considered, as
        // in the row 0, 1 after an ad.
        EXPECT_FALSE(SdkFlags::IsAdOnScreen());  // never outlives one resume
    }
}

// Runs the whole chain with real listeners: the SDK's display callback, the interstitial's show
// hook, the on-screen flag, and then the splash decision.
TEST_F(NetworkProxyTest, AResumeRightAfterAnInterstitialShowsNoSplashAndTheNextDoes) {
    AdService& ads = AdService::Instance();
    ads.InitSetup();
    ads.InitInterstitial<InterstitialAdListener>({"3"});
    // The SDK is installed before the network is created, because the network takes it from there
    // and registers the proxy that the next steps use.
    InstallAdSdk(sdk);
    ads.CreateNetwork(1, nullptr);
    SetRemote("isHotStaringForSplash", "1");
    sdk->proxy->OnDisplay("BIII");
    // The show hook's handler marks the flag on the main thread, so without this drain the first
    // resume would find it still clear.
    Drain();
    sdk->calls.clear();
    // This resume uses up the flag and shows nothing; the identical call after it finds the flag
    // clear and shows the splash.
    ads.ShowSplash("5", "");
    EXPECT_TRUE(sdk->calls.empty());
    ads.ShowSplash("5", "");
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"ShowQX9NYAdsFunc(5,)"}));
}

}  // namespace
}  // namespace game::testing
