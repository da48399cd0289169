// ads/sim/local_ad_sdk.h: the local stand-in for the native ad SDK. It never opens a socket: loads fill by a
// seeded draw, shows put a full-screen ad up (AdScreen), and every callback is made from the SDK's own
// worker thread(s), by the proxy's method names, in the order a phone SDK makes them:
//   init: OnQRBInitvornCompete after initSeconds;
//   load: OnQRBLoadvornCompetle, or OnQRBvornThrow by the fill rate, after loadSeconds;
//   show: OnDisplay, an optional OnClick, then exactly one OnQRBvornHidden once the ad closes; a show with
//         nothing loaded throws and sends no Hidden; nothing reloads by itself;
//   banner: a show sends OnDisplay("Abbb"), a removal nothing; a splash shows a card and sends nothing.
// While a full-screen ad is up the app is paused as a phone pauses it: the pause hooks run with true, the
// time scale is 0 (restored after), and the hooks run with false before Hidden.
// Stepped (headless): timings run on the game's unscaled clock; Update hands the due calls to the workers
// and waits until they were made, so one seed gives one trace. Free (windowed): wall-clock latencies.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ads/sim/ad_sdk.h"
#include "ads/sim/ad_sim_settings.h"

namespace game {

// The full-screen ad now up; main thread.
struct AdScreen {
    enum class Kind { Video, Interstitial, Splash };
    Kind kind = Kind::Video;
    double elapsedSeconds = 0.0;
    double lengthSeconds = 0.0;
    // Whole seconds left, rounded up; 0 at the end.
    [[nodiscard]] int SecondsLeft() const;
    [[nodiscard]] bool IsFinished() const { return elapsedSeconds >= lengthSeconds; }
    // A video's button shows from the start (closing early forfeits the reward); an interstitial's after
    // 2 s; a splash has none.
    [[nodiscard]] bool IsCloseVisible() const;
};

class LocalAdSdk final : public AdSdk {
public:
    enum class Clocking { Stepped, Free };
    // What the sim asks of the app while a full-screen ad is up; main thread.
    struct AppHooks {
        std::function<void(bool paused)> pause;
        std::function<float()> timeScale;
        std::function<void(float)> setTimeScale;
    };
    struct Options {
        AdSimSettings settings;
        Clocking clocking = Clocking::Stepped;
        bool autoClose = true;  // headless: every ad closes by itself at its end
        AppHooks app;
    };

    explicit LocalAdSdk(Options options);
    ~LocalAdSdk() override;
    LocalAdSdk(const LocalAdSdk&) = delete;
    LocalAdSdk& operator=(const LocalAdSdk&) = delete;

    AdsInversorClass& AdsInversor() override { return ads_; }
    FullScreenClass& RewardInversor() override { return video_; }
    FullScreenClass& InterstialInversor() override { return interstitial_; }
    BannerInversorClass& BannerInversor() override { return banner_; }
    SplashInversorClass& SplashInversor() override { return splash_; }

    // Main thread, once a frame. nowSeconds is the unscaled game time (stepped) and is ignored when free;
    // deltaSeconds advances the ad on screen. Stepped: returns once every due call was made.
    void Update(double nowSeconds, double deltaSeconds);
    // The close button of the ad on screen (when it is visible).
    void CloseAd();

    [[nodiscard]] const std::optional<AdScreen>& Screen() const { return screen_; }
    [[nodiscard]] bool IsBannerVisible() const { return bannerVisible_; }
    [[nodiscard]] const AdSimSettings& Settings() const { return options_.settings; }
    // Every callback made, in the order made: "OnDisplay(CVVV)", "OnQRBvornHidden(CVVV,true)", ...
    [[nodiscard]] std::vector<std::string> Trace() const;
    // Calls into the SDK that are still to be made.
    [[nodiscard]] std::size_t PendingCalls() const;
    struct AnalyticsEvent {
        std::string name;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    [[nodiscard]] std::vector<AnalyticsEvent> AnalyticsEvents() const;
    // Tests: fire a callback from a worker at the next Update (any method name the proxy has).
    void ScheduleForTests(double delaySeconds, int lane, std::function<void(Quendrix&)> call);

private:
    enum class Kind { Banner, Interstitial, Video };
    struct Event {
        double due;
        std::uint64_t seq;
        int lane;
        std::function<void()> call;
    };
    class Ads;
    class FullScreen;
    class Banner;
    class Splash;
    friend class Ads;
    friend class FullScreen;
    friend class Banner;
    friend class Splash;

    [[nodiscard]] double Now() const;
    void Schedule(double delaySeconds, Kind lane, std::function<void(Quendrix&)> call, std::string trace);
    void ScheduleOnLane(double delaySeconds, int lane, std::function<void(Quendrix&)> call,
                        std::string trace);
    void WorkerLoop(int lane);
    void Load(Kind kind);
    void Show(Kind kind);
    void BeginFullScreen(AdScreen::Kind kind);
    void EndFullScreen(bool watched);
    static const char* CodeOf(Kind kind);

    class Ads final : public AdsInversorClass {
    public:
        explicit Ads(LocalAdSdk& sdk) : sdk_(sdk) {}
        void Pusibvornlish(std::shared_ptr<Quendrix> proxy) override;
        void fireBaseOnEvent(std::string_view name, const std::vector<std::string>& keys,
                             const std::vector<std::string>& values) override;

    private:
        LocalAdSdk& sdk_;
    };
    class FullScreen final : public FullScreenClass {
    public:
        FullScreen(LocalAdSdk& sdk, Kind kind) : sdk_(sdk), kind_(kind) {}
        void LoadvornQRB(std::string_view) override { sdk_.Load(kind_); }
        void ShowvornQRB() override { sdk_.Show(kind_); }
        bool HasvornQRB() override;

    private:
        LocalAdSdk& sdk_;
        Kind kind_;
    };
    class Banner final : public BannerInversorClass {
    public:
        explicit Banner(LocalAdSdk& sdk) : sdk_(sdk) {}
        void LoadvornQRB(std::string_view) override { sdk_.Load(Kind::Banner); }
        void ShowvornQRB() override { sdk_.Show(Kind::Banner); }
        void RemovevornQRB() override { sdk_.bannerVisible_ = false; }

    private:
        LocalAdSdk& sdk_;
    };
    class Splash final : public SplashInversorClass {
    public:
        explicit Splash(LocalAdSdk& sdk) : sdk_(sdk) {}
        void ShowQX9NYAdsFunc(std::string_view id, std::string_view scene) override;

    private:
        LocalAdSdk& sdk_;
    };

    Options options_;
    Ads ads_{*this};
    FullScreen video_{*this, Kind::Video};
    FullScreen interstitial_{*this, Kind::Interstitial};
    Banner banner_{*this};
    Splash splash_{*this};

    // Main thread.
    std::mt19937_64 rng_;
    double now_ = 0.0;
    std::optional<AdScreen> screen_;
    std::optional<Kind> screenAdKind_;
    float savedTimeScale_ = 1.0f;
    bool bannerVisible_ = false;
    std::int64_t startNs_ = 0;

    // Shared with the workers.
    std::atomic<bool> loaded_[3] = {false, false, false};
    mutable std::mutex mutex_;
    std::condition_variable workCv_;
    std::condition_variable doneCv_;
    std::shared_ptr<Quendrix> proxy_;        // guarded by mutex_
    std::vector<Event> scheduled_;           // guarded by mutex_
    std::vector<std::deque<Event>> ready_;   // per lane; guarded by mutex_
    int inflight_ = 0;                       // guarded by mutex_
    std::uint64_t seq_ = 0;                  // guarded by mutex_
    bool stop_ = false;                      // guarded by mutex_
    std::vector<std::string> trace_;         // guarded by mutex_
    std::vector<AnalyticsEvent> analytics_;  // guarded by mutex_
    std::vector<std::thread> workers_;
};

}  // namespace game
