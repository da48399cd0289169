/*
 * Imitates an ad SDK by turning requests into timed callbacks on a proxy. Load, Show and the end
 * of an ad queue calls through ScheduleOnLane; Update (Stepped) or the workers themselves (Free)
 * move due calls to a lane, and WorkerLoop makes them. The ad on screen is advanced by Update on
 * the main thread, while the queues, the proxy and the logs are shared under mutex_. That mutex is
 * not recursive, so nothing may schedule while holding it.
 */
#include "ads/sim/local_ad_sdk.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.h"

namespace game {

namespace {

constexpr double kInterstitialCloseAfterSeconds = 2.0;
constexpr double kSplashSeconds = 2.0;

std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The 1e-9 absorbs rounding noise: 3.0000000001 s left reads 3, not 4, while 4.2 reads 5.
int AdScreen::SecondsLeft() const {
    const double left = lengthSeconds - elapsedSeconds;
    return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

bool AdScreen::IsCloseVisible() const {
    switch (kind) {
        case Kind::Video:
            return true;
        case Kind::Interstitial:
            // The IsFinished test covers an ad shorter than the 2 s delay: one of 1 s can be
            // closed from its end.
            return elapsedSeconds >= kInterstitialCloseAfterSeconds || IsFinished();
        case Kind::Splash:
            return false;
    }
    return false;
}

LocalAdSdk::LocalAdSdk(Options options) : options_(std::move(options)), rng_(options_.settings.seed) {
    // Set before any worker starts: startNs_ feeds Now, and ready_ gets its final size because
    // each worker keeps a reference to its own deque.
    startNs_ = SteadyNs();
    const int lanes = std::clamp(options_.settings.sdkThreads, 1, 8);
    ready_.resize(static_cast<std::size_t>(lanes));
    for (int i = 0; i < lanes; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
}

LocalAdSdk::~LocalAdSdk() {
    {
        // Set under the lock, so a worker between its stop_ test and its wait cannot miss the
        // wake-up. A running callback finishes before join returns; queued calls are dropped.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    workCv_.notify_all();
    for (std::thread& t : workers_) t.join();
}

const char* LocalAdSdk::CodeOf(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            return "Abbb";
        case Kind::Interstitial:
            return "BIII";
        case Kind::Video:
            return "CVVV";
    }
    return "";
}

double LocalAdSdk::Now() const {
    if (options_.clocking == Clocking::Stepped) return now_;
    return static_cast<double>(SteadyNs() - startNs_) * 1e-9;
}

void LocalAdSdk::Schedule(double delaySeconds, Kind lane, std::function<void(Quendrix&)> call,
                          std::string trace) {
    ScheduleOnLane(delaySeconds, static_cast<int>(lane), std::move(call), std::move(trace));
}

void LocalAdSdk::ScheduleOnLane(double delaySeconds, int lane, std::function<void(Quendrix&)> call,
                                std::string trace) {
    const double due = Now() + delaySeconds;
    {
        std::lock_guard lock(mutex_);
        // Lanes wrap around the thread count: with two threads Banner (0) and Video (2) share lane
        // 0 and Interstitial has lane 1. One kind stays on one worker, which keeps its calls in
        // order.
        const int laneIndex = lane % static_cast<int>(ready_.size());
        // The call reads the proxy when it runs: a call made before the proxy was registered is dropped.
        scheduled_.push_back(
            {due, seq_++, laneIndex, [this, call = std::move(call), trace = std::move(trace)] {
                 std::shared_ptr<Quendrix> proxy;
                 {
                     std::lock_guard inner(mutex_);
                     proxy = proxy_;
                     if (proxy) trace_.push_back(trace);
                 }
                 // Called without the lock, so a callback that enters a method taking mutex_ does
                 // not deadlock. The local pointer keeps the proxy alive even if another is
                 // registered meanwhile.
                 if (proxy) call(*proxy);
             }});
    }
    if (options_.clocking == Clocking::Free) workCv_.notify_all();
}

void LocalAdSdk::ScheduleForTests(double delaySeconds, int lane, std::function<void(Quendrix&)> call) {
    ScheduleOnLane(delaySeconds, lane, std::move(call), "test");
}

void LocalAdSdk::WorkerLoop(int lane) {
    std::unique_lock lock(mutex_);
    std::deque<Event>& ready = ready_[static_cast<std::size_t>(lane)];
    while (!stop_) {
        if (!ready.empty()) {
            Event event = std::move(ready.front());
            ready.pop_front();
            lock.unlock();
            event.call();
            lock.lock();
            // Counted down after the call has returned, so Update's wait covers the whole callback
            // and not just its start.
            if (--inflight_ == 0) doneCv_.notify_all();
            continue;
        }
        if (options_.clocking == Clocking::Free) {
            // Release this lane's earliest call when it is due.
            auto first = scheduled_.end();
            // scheduled_ is not sorted in this mode, so the earliest call is searched for; seq
            // keeps calls due at the same time in request order.
            for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
                if (it->lane != lane) continue;
                if (first == scheduled_.end() ||
                    std::tie(it->due, it->seq) < std::tie(first->due, first->seq))
                    first = it;
            }
            if (first != scheduled_.end()) {
                const double wait = first->due - Now();
                if (wait <= 0.0) {
                    ready.push_back(std::move(*first));
                    scheduled_.erase(first);
                    ++inflight_;
                    continue;
                }
                workCv_.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
        }
        workCv_.wait(lock);
    }
}

void LocalAdSdk::Update(double nowSeconds, double deltaSeconds) {
    if (options_.clocking == Clocking::Stepped) now_ = nowSeconds;
    // The ad on screen first, so a close made now is reported in this same frame.
    if (screen_) {
        // deltaSeconds has to be unscaled: the time scale is 0 during a video or interstitial, so
        // a scaled delta would never finish it.
        screen_->elapsedSeconds += deltaSeconds;
        const bool closesItself = screen_->kind == AdScreen::Kind::Splash || options_.autoClose;
        if (screen_->IsFinished() && closesItself) EndFullScreen(true);
    }
    if (options_.clocking != Clocking::Stepped) return;
    // Locked only now, because EndFullScreen takes mutex_ itself to schedule. Its zero-delay call
    // is due at now_ and is released below.
    std::unique_lock lock(mutex_);
    std::sort(scheduled_.begin(), scheduled_.end(),
              [](const Event& a, const Event& b) { return std::tie(a.due, a.seq) < std::tie(b.due, b.seq); });
    // A load requested at 10.0 with a 1.0 s delay is due at 11.0 and goes out in the first Update
    // at 11.0 or later.
    const auto split =
        std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Event& e) { return e.due > now_; });
    const int released = static_cast<int>(split - scheduled_.begin());
    if (released == 0) return;
    for (auto it = scheduled_.begin(); it != split; ++it)
        ready_[static_cast<std::size_t>(it->lane)].push_back(std::move(*it));
    // Erased before the wait, which gives up the lock: a callback may then schedule and invalidate
    // these iterators. Such a call goes out in a later Update, even with no delay.
    scheduled_.erase(scheduled_.begin(), split);
    inflight_ += released;
    workCv_.notify_all();
    doneCv_.wait(lock, [this] { return inflight_ == 0; });
}

void LocalAdSdk::CloseAd() {
    if (!screen_ || !screen_->IsCloseVisible()) return;
    // A 5 s video closed at 3 s counts as not watched.
    EndFullScreen(screen_->IsFinished());
}

// Each load takes one draw from [0, 1), so a rate of 1 always fills and 0 never does.
void LocalAdSdk::Load(Kind kind) {
    // Drawn on the main thread at the request, so the outcome does not depend on thread timing.
    const bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < options_.settings.fillRate;
    const std::string code = CodeOf(kind);
    if (filled) {
        Schedule(
            options_.settings.loadSeconds, kind,
            [this, kind, code](Quendrix& q) {
                // Set just before the callback, so the proxy already finds the ad ready inside it.
                // The release pairs with the acquire in HasvornQRB and Show. Without a proxy this
                // body does not run.
                loaded_[static_cast<int>(kind)].store(true, std::memory_order_release);
                q.OnQRBLoadvornCompetle(code);
            },
            "OnQRBLoadvornCompetle(" + code + ")");
    } else {
        Schedule(
            options_.settings.loadSeconds, kind, [code](Quendrix& q) { q.OnQRBvornThrow(code, "no fill"); },
            "OnQRBvornThrow(" + code + ")");
    }
}

void LocalAdSdk::Show(Kind kind) {
    const std::string code = CodeOf(kind);
    if (kind == Kind::Banner) {
        // A banner without a fill is ignored silently. The flag stays set, so a removed banner can
        // be shown again without a new load.
        if (!loaded_[static_cast<int>(kind)].load(std::memory_order_acquire)) return;
        bannerVisible_ = true;
        Schedule(
            0.0, kind, [code](Quendrix& q) { q.OnDisplay(code); }, "OnDisplay(" + code + ")");
        return;
    }
    // Tested and cleared in one step, so one fill serves one show.
    const bool wasLoaded = loaded_[static_cast<int>(kind)].exchange(false, std::memory_order_acq_rel);
    if (!wasLoaded || screen_) {
        Schedule(
            0.0, kind, [code](Quendrix& q) { q.OnQRBvornThrow(code, "nothing to show"); },
            "OnQRBvornThrow(" + code + ")");
        return;
    }
    Schedule(
        0.0, kind, [code](Quendrix& q) { q.OnDisplay(code); }, "OnDisplay(" + code + ")");
    if (options_.settings.click)
        Schedule(
            0.0, kind, [code](Quendrix& q) { q.OnClick(code); }, "OnClick(" + code + ")");
    screenAdKind_ = kind;
    BeginFullScreen(kind == Kind::Video ? AdScreen::Kind::Video : AdScreen::Kind::Interstitial);
}

void LocalAdSdk::BeginFullScreen(AdScreen::Kind kind) {
    screen_ = AdScreen{
        .kind = kind,
        .elapsedSeconds = 0.0,
        .lengthSeconds = kind == AdScreen::Kind::Splash ? kSplashSeconds : options_.settings.adSeconds};
    if (kind == AdScreen::Kind::Splash) return;
    // As a phone does when the ad's activity covers the game.
    if (options_.app.pause) options_.app.pause(true);
    // Saved before it is zeroed, for EndFullScreen to restore; without a timeScale hook the
    // initial 1.0 is used.
    if (options_.app.timeScale) savedTimeScale_ = options_.app.timeScale();
    if (options_.app.setTimeScale) options_.app.setTimeScale(0.0f);
}

// Needs an ad on screen. It is copied and cleared first, so the hooks below already find no ad up.
void LocalAdSdk::EndFullScreen(bool watched) {
    const AdScreen ended = *screen_;
    screen_.reset();
    if (ended.kind == AdScreen::Kind::Splash) return;
    const Kind kind = screenAdKind_.value_or(Kind::Video);
    screenAdKind_.reset();
    bool rewarded = false;
    if (kind == Kind::Video) {
        switch (options_.settings.rewarded) {
            case AdSimRewarded::Watch:
                rewarded = watched;
                break;
            case AdSimRewarded::Always:
                rewarded = true;
                break;
            case AdSimRewarded::Never:
                rewarded = false;
                break;
        }
    }
    if (options_.app.setTimeScale) options_.app.setTimeScale(savedTimeScale_);
    // The app resumes before the SDK reports the close, so the resume's splash rule sees the ad-on-screen
    // flag.
    if (options_.app.pause) options_.app.pause(false);
    const std::string code = CodeOf(kind);
    Schedule(
        0.0, kind, [code, rewarded](Quendrix& q) { q.OnQRBvornHidden(code, rewarded); },
        "OnQRBvornHidden(" + code + (rewarded ? ",true)" : ",false)"));
}

void LocalAdSdk::Ads::Pusibvornlish(std::shared_ptr<Quendrix> proxy) {
    {
        // Stored before init is scheduled, in its own block because Schedule takes the same lock.
        // Calls still queued go to the newest proxy.
        std::lock_guard lock(sdk_.mutex_);
        sdk_.proxy_ = std::move(proxy);
    }
    sdk_.Schedule(
        sdk_.options_.settings.initSeconds, Kind::Video, [](Quendrix& q) { q.OnQRBInitvornCompete(); },
        "OnQRBInitvornCompete()");
}

void LocalAdSdk::Ads::fireBaseOnEvent(std::string_view name, const std::vector<std::string>& keys,
                                      const std::vector<std::string>& values) {
    std::lock_guard lock(sdk_.mutex_);
    sdk_.analytics_.push_back({std::string(name), keys, values});
}

bool LocalAdSdk::FullScreen::HasvornQRB() {
    return sdk_.loaded_[static_cast<int>(kind_)].load(std::memory_order_acquire);
}

// Needs no load, and Update ends it after its 2 s even when autoClose is off.
void LocalAdSdk::Splash::ShowQX9NYAdsFunc(std::string_view /*id*/, std::string_view /*scene*/) {
    if (sdk_.screen_) return;  // never over another ad
    sdk_.BeginFullScreen(AdScreen::Kind::Splash);
}

std::vector<std::string> LocalAdSdk::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

// Counts calls not yet released; those already moved to a lane are left out.
std::size_t LocalAdSdk::PendingCalls() const {
    std::lock_guard lock(mutex_);
    return scheduled_.size();
}

std::vector<LocalAdSdk::AnalyticsEvent> LocalAdSdk::AnalyticsEvents() const {
    std::lock_guard lock(mutex_);
    return analytics_;
}

}  // namespace game
