// SDK threads against the main thread: callbacks fired concurrently while the main thread shows and drains.
// Run under the tsan preset too.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "ads/ad_listeners.h"
#include "ads/android_ad_network.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

// Sets up the ad service with a banner, an interstitial and a video placement on a recording SDK,
// so the tests can fire callbacks into the real proxy from threads of their own.
class ThreadsTest : public AdsTest {
protected:
    ThreadsTest() {
        // The sdk member is declared further down, but its initializer runs before this
        // constructor body, so it is already set here.
        InstallAdSdk(sdk);
        AdService& ads = AdService::Instance();
        ads.InitSetup();
        ads.InitBanner<BannerAdListener>({"2"});
        ads.InitInterstitial<InterstitialAdListener>({"3"});
        ads.InitVideo<VideoAdListener>({"4"});
        ads.CreateNetwork(1, [](bool, const std::string&) { GlobalState::IsAdReady = true; });
    }
    // Dereferenced without a check, so it is valid only once the set-up above has handed the SDK a
    // proxy.
    Quendrix& Proxy() { return *sdk->proxy; }
    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
};

TEST_F(ThreadsTest, TwoSdkThreadsFiringRandomCallbacksRunEachCompletionAtMostOnce) {
    constexpr int kShows = 400;
    constexpr int kCallbacksPerThread = 5000;
    std::vector<int> runs(kShows, 0);  // main thread only
    std::atomic<int> finished{0};
    auto fire = [this, &finished](std::uint64_t seed) {
        // Each thread has its own generator with a fixed seed, so the callbacks it sends are the
        // same in every run and only the interleaving varies.
        std::mt19937_64 rng(seed);
        // Besides the three real kinds, the list holds an empty one, one in the wrong case and
        // none at all, which the proxy must take without harm.
        const std::optional<std::string_view> kinds[] = {"CVVV", "BIII", "Abbb", "", "cvvv", std::nullopt};
        for (int i = 0; i < kCallbacksPerThread; ++i) {
            const auto kind = kinds[rng() % 6];
            switch (rng() % 6) {
                case 0:
                    Proxy().OnQRBvornHidden(kind, rng() % 2 == 0);
                    break;
                case 1:
                    Proxy().OnDisplay(kind);
                    break;
                case 2:
                    Proxy().OnClick(kind);
                    break;
                case 3:
                    Proxy().OnQRBLoadvornCompetle(kind);
                    break;
                case 4:
                    Proxy().OnQRBvornThrow(kind, "no fill");
                    break;
                default:
                    Proxy().OnQRBInitvornCompete();
                    break;
            }
        }
        // Counted after the last callback, so once the main loop reads 2 here, these threads will
        // post nothing more.
        ++finished;
    };
    std::thread a(fire, 1);
    std::thread b(fire, 2);
    int shown = 0;
    // The order of the two tests matters. Reading finished first means that the pending count,
    // when it is reached, already covers everything both threads posted.
    while (finished.load() < 2 || engine::MainThread().Pending() > 0) {
        if (shown < kShows) {
            // The index is captured by value, so each completion counts in its own slot however
            // late it runs.
            const int index = shown++;
            AdService::Instance().ShowVideo("4", "reward_vorn_revive",
                                            [&runs, index](bool) { ++runs[index]; });
            AdService::Instance().ShowInterstitial("3", "interstitial_vorn_battle", nullptr);
        }
        (void)AdService::Instance().IsLoaded("4", "reward_vorn_revive");
        Frame(0.5);  // drains, and lets some retry timers fire
    }
    a.join();
    b.join();
    Drain();
    for (int i = 0; i < kShows; ++i) EXPECT_LE(runs[i], 1) << "show " << i;
    // A completion was replaced by the next show, or ran once.
    EXPECT_LE(PlayStatsService::Instance().TodayVideoAds(), kShows);
}

// Both threads report the same show as hidden and rewarded. If each report ran the completion,
// paid would be 2.
TEST_F(ThreadsTest, ADuplicateHiddenFromTwoThreadsPaysOnce) {
    int paid = 0;
    AdService::Instance().ShowVideo("4", "reward_vorn_revive",
                                    [&](bool rewarded) { paid += rewarded ? 1 : 0; });
    std::thread a([this] { Proxy().OnQRBvornHidden("CVVV", true); });
    std::thread b([this] { Proxy().OnQRBvornHidden("CVVV", true); });
    a.join();
    b.join();
    Drain();
    // A second drain catches a completion that the first one might only have queued.
    Drain();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 0);  // no video command is bound here
}

}  // namespace
}  // namespace game::testing
