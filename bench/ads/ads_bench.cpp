// bench/ads/ads_bench.cpp: proxy callbacks posted from an SDK thread and drained on the main thread (goal:
// at most 1 us each), and 200 headless video and interstitial shows through the stand-in SDK (goal: peak
// memory grows by at most 1 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <thread>

#include "ads/ad_listeners.h"
#include "ads/ad_service.h"
#include "ads/sim/local_ad_sdk.h"
#include "core/data/global_state.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using namespace game;

// The facade with its three listeners over the given SDK, its network created and initialised.
void MakeAds(const std::shared_ptr<AdSdk>& sdk) {
    AdService::ResetForTests();
    InstallAdSdk(sdk);
    AdService& ads = AdService::Instance();
    ads.InitSetup();
    // The ids tie setup to use: ShowPair loads and shows video "4" and interstitial "3", so a
    // change here has to be made there too.
    ads.InitBanner<BannerAdListener>({"2"});
    ads.InitInterstitial<InterstitialAdListener>({"3"});
    ads.InitVideo<VideoAdListener>({"4"});
    ads.CreateNetwork(1, [](bool, const std::string&) { GlobalState::IsAdReady = true; });
}

// Hands the proxy to the bench; never calls back by itself.
class CapturingSdk final : public AdSdk,
                           AdSdk::AdsInversorClass,
                           AdSdk::FullScreenClass,
                           AdSdk::BannerInversorClass,
                           AdSdk::SplashInversorClass {
public:
    // Filled when the facade calls Pusibvornlish, which must happen before MakeAds returns because
    // the bench dereferences it straight after.
    std::shared_ptr<Quendrix> proxy;
    AdSdk::AdsInversorClass& AdsInversor() override { return *this; }
    // The reward and interstitial accessors return the same FullScreenClass base of this object,
    // so both kinds of call land on one set of overrides.
    AdSdk::FullScreenClass& RewardInversor() override { return *this; }
    AdSdk::FullScreenClass& InterstialInversor() override { return *this; }
    AdSdk::BannerInversorClass& BannerInversor() override { return *this; }
    AdSdk::SplashInversorClass& SplashInversor() override { return *this; }
    void Pusibvornlish(std::shared_ptr<Quendrix> p) override { proxy = std::move(p); }
    void fireBaseOnEvent(std::string_view, const std::vector<std::string>&,
                         const std::vector<std::string>&) override {}
    void LoadvornQRB(std::string_view) override {}
    void ShowvornQRB() override {}
    bool HasvornQRB() override { return true; }
    void RemovevornQRB() override {}
    void ShowQX9NYAdsFunc(std::string_view, std::string_view) override {}
};

// Posting and draining overlap, so the measured time covers both sides of the queue as well as
// starting and joining the thread.
void BM_PostAndDrain100kProxyCallbacks(benchmark::State& state) {
    engine::World world;
    auto sdk = std::make_shared<CapturingSdk>();
    MakeAds(sdk);
    // A plain reference is enough for the thread: sdk keeps its share of the proxy until this
    // function ends, well after the join.
    Quendrix& proxy = *sdk->proxy;
    constexpr int kCallbacks = 100'000;
    for (auto _ : state) {
        std::thread sdkThread([&proxy] {
            for (int i = 0; i < kCallbacks; ++i) {
                // Rotates the three kinds evenly: of 100,000 calls, 33,334 are load completions
                // and 33,333 each are displays and clicks.
                switch (i % 3) {
                    case 0:
                        proxy.OnQRBLoadvornCompetle("BIII");
                        break;
                    case 1:
                        proxy.OnDisplay("BIII");
                        break;
                    default:
                        proxy.OnClick("Abbb");
                        break;
                }
            }
        });
        // The loop ends only once Drain's results add up to kCallbacks, so it relies on each proxy
        // call adding one to that sum. It spins without sleeping while the queue is empty.
        int drained = 0;
        while (drained < kCallbacks) drained += engine::MainThread().Drain();
        sdkThread.join();
        benchmark::DoNotOptimize(drained);
    }
    // Seconds per callback (shown with its unit prefix, e.g. "250n" for 250 ns).
    state.counters["per_callback"] = benchmark::Counter(
        kCallbacks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    InstallAdSdk(nullptr);
    AdService::ResetForTests();
}
// The time column is for a whole batch, so the goal of 1 us a callback reads as 100 ms here.
BENCHMARK(BM_PostAndDrain100kProxyCallbacks)->Unit(benchmark::kMillisecond);

// ru_maxrss is a high-water mark that never falls, in kilobytes on Linux. The difference of two
// readings therefore shows only growth past the earlier peak, not memory that was freed and
// reused.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Frames of 1/60 s, each as the runtime orders them: dispatcher, the SDK's due calls, timers.
void RunFrames(engine::World& world, LocalAdSdk& sdk, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.BeginFrame(1.0 / 60.0);
        engine::MainThread().Drain();
        // The SDK is stepped with simulated time, so a 0.1 s load takes about 6 frames however
        // fast the loop really runs.
        sdk.Update(world.Time().unscaledTimeSeconds, world.Time().unscaledDeltaSeconds);
        engine::Timers().Tick(world.Time());
        world.EndFrame();
    }
}

// One video and one interstitial, each loaded, shown and closed by itself.
int ShowPair(engine::World& world, LocalAdSdk& sdk, int& rewarded) {
    AdService& ads = AdService::Instance();
    ads.LoadVideo("4");
    ads.LoadInterstitial("3");
    // Ten frames are 0.167 s, enough for the 0.1 s load of both ads.
    RunFrames(world, sdk, 10);
    int shown = 0;
    // An ad that is not ready is skipped and left out of the count, so trouble with loading shows
    // as a low "shows" counter.
    if (ads.IsLoaded("4", "reward_vorn_revive")) {
        ads.ShowVideo("4", "reward_vorn_revive", [&rewarded](bool r) { rewarded += r ? 1 : 0; });
        ++shown;
    }
    // Forty frames are 0.67 s, longer than the 0.5 s ad, so the video has time to close before the
    // interstitial is tried.
    RunFrames(world, sdk, 40);
    if (ads.IsLoaded("3", "interstitial_vorn_battle")) {
        ads.ShowInterstitial("3", "interstitial_vorn_battle", nullptr);
        ++shown;
    }
    RunFrames(world, sdk, 40);
    return shown;
}

void BM_TwoHundredHeadlessShows(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        auto sdk = std::make_shared<LocalAdSdk>(
            LocalAdSdk::Options{.settings = {.initSeconds = 0.05, .loadSeconds = 0.1, .adSeconds = 0.5},
                                .clocking = LocalAdSdk::Clocking::Stepped,
                                .autoClose = true,
                                .app = {}});
        MakeAds(sdk);
        RunFrames(world, *sdk, 30);
        int rewarded = 0;
        int shown = 0;
        // One-time allocations of the first shows raise the peak here, before it is read, and so
        // do not count as growth.
        for (int i = 0; i < 10; ++i) shown += ShowPair(world, *sdk, rewarded);  // warm-up
        const long before = PeakRssKb();
        for (int i = 0; i < 100; ++i) shown += ShowPair(world, *sdk, rewarded);
        const long after = PeakRssKb();
        // Takes off the 20 warm-up shows: 110 pairs give 220 when all succeed, which leaves 200.
        // The rewarded counter keeps its warm-up part and can reach 110.
        state.counters["shows"] = shown - 20;
        state.counters["rewarded"] = rewarded;
        state.counters["peak_growth_kb"] = static_cast<double>(after - before);
        InstallAdSdk(nullptr);
        AdService::ResetForTests();
    }
}
// One iteration only, because the peak never falls: a second pass would start from the first one's
// high mark and could hide its own growth.
BENCHMARK(BM_TwoHundredHeadlessShows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
