#include "engine/runtime/runtime.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/worker_pool.h"

namespace engine {
namespace {

Runtime* g_runtime = nullptr;                 // the running instance; set and restored by Runtime
volatile std::sig_atomic_t g_signalQuit = 0;  // set by the signal handler, consumed by Run

extern "C" void OnQuitSignal(int) {
    g_signalQuit = 1;
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

double SystemFrameClock::NextStepSeconds() {
    const int fps = clock_.TargetFrameRate();
    const double target = fps > 0 ? 1.0 / fps : 0.0;
    std::int64_t now = NowNs();
    if (lastNs_ == 0) {
        lastNs_ = now;
        return target > 0 ? target : 1.0 / 60.0;
    }
    if (target > 0) {
        const auto due = lastNs_ + static_cast<std::int64_t>(target * 1e9);
        if (now < due) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
            now = NowNs();
        }
    }
    const double step = static_cast<double>(now - lastNs_) / 1e9;
    lastNs_ = now;
    return step;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      clock_(std::make_unique<FixedStepClock>(options.fixedDeltaSeconds)),
      width_(options.width),
      height_(options.height),
      previous_(g_runtime) {
    g_runtime = this;
    Rng().Seed(options_.seed);
    if (!options_.headless) clock_ = std::make_unique<SystemFrameClock>(world_.Clock());
}

Runtime::~Runtime() {
    // Objects go while this runtime is still current, so their OnDestroy can reach it and its input.
    world_.DestroyAllObjects();
    g_runtime = previous_;
}

Runtime* Runtime::Current() {
    return g_runtime;
}

void Runtime::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

std::shared_ptr<void> Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
    auto owned = std::make_shared<std::function<void()>>(std::move(fn));
    hooks_[static_cast<int>(phase)].push_back(owned);
    return owned;
}

void Runtime::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    if (list.empty()) return;
    std::vector<std::shared_ptr<std::function<void()>>> live;
    live.reserve(list.size());
    std::size_t expired = 0;
    for (auto& w : list) {
        if (auto h = w.lock()) {
            live.push_back(std::move(h));
        } else {
            ++expired;
        }
    }
    if (expired > 0) std::erase_if(list, [](const auto& w) { return w.expired(); });
    for (auto& h : live) (*h)();
}

void Runtime::Step() {
    world_.BeginFrame(clock_->NextStepSeconds());
    const FrameTime& time = world_.Time();

    // Headless, every background task started on an earlier frame (reads, decoding, HTTP) ends before this
    // frame's dispatcher step, so its result lands on a fixed frame whatever the disk and the network do.
    // Windowed runs never wait, and a quit request (SIGTERM during a stalled download) ends the wait.
    if (options_.headless) BackgroundWork::WaitIdle([this] { return IsQuitRequested(); });
    MainThread().Drain();
    RunHooks(FramePhase::Dispatch);

    input_.BeginFrame();
    RunHooks(FramePhase::Input);

    // Fixed steps (physics) see this frame's input and run before Update, so behaviours read fresh poses.
    RunHooks(FramePhase::FixedUpdate);

    world_.RunUpdate();
    RunHooks(FramePhase::Update);

    Timers().Tick(time);
    Tweens().Tick(time);
    Routines().Tick(time);
    RunHooks(FramePhase::Tick);

    world_.RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);

    RunHooks(FramePhase::Render);

    Routines().RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    world_.EndFrame();
}

bool Runtime::IsQuitRequested() const {
    return quitRequested_ || g_signalQuit != 0;
}

std::int64_t Runtime::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!IsQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    if (g_signalQuit != 0) {
        Log::Info("runtime: quit signal received");
        quitRequested_ = true;  // this runtime stays quit; the signal is consumed so a later runtime can run
        g_signalQuit = 0;
    }
    if (!quitSent_) {
        quitSent_ = true;
        world_.BroadcastQuit();
    }
    return frames;
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_.BroadcastPause(paused);
}

void Runtime::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    world_.BroadcastFocus(focused);
}

void Runtime::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

}  // namespace engine
