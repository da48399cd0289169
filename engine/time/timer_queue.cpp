#include "engine/time/timer_queue.h"

#include <algorithm>
#include <utility>

#include "engine/time/detail/safe_call.h"

namespace engine {
namespace detail {

// Float steps of 1/60 s add up to a hair under a whole second; without the slack a 1 s timer would fire a
// frame late on a fixed-step clock.
constexpr double kDueSlackSeconds = 1e-5;

struct TimerState {
    std::function<void()> fn;
    std::function<void(float)> onUpdate;
    Handle<Object> owner;
    double period = 0.0;
    double elapsed = 0.0;
    int repeatsLeft = -1;  // repeating timers only; -1 is for ever
    bool repeating = false;
    bool realTime = false;
    bool hasOwner = false;
    bool paused = false;
    bool done = false;
    bool cancelled = false;
    bool running = false;  // inside one of its own callbacks: they must not be destroyed mid-call
};

}  // namespace detail

namespace {

void ReleaseCallbacks(detail::TimerState& s) {
    s.fn = nullptr;  // let go of captures at once: they may hold the last reference to something big
    s.onUpdate = nullptr;
}

void Finish(detail::TimerState& s, bool cancelled) {
    s.done = true;
    s.cancelled = cancelled;
    if (!s.running) ReleaseCallbacks(s);
}

// Calls one of the timer's own callbacks; a throwing one ends the timer (it would only throw again).
template <class F, class... A>
void RunOwn(detail::TimerState& s, F& fn, A... args) {
    const bool outer = !s.running;
    s.running = true;
    const bool ok = detail::SafeCall("timers", fn, args...);
    if (!outer) return;
    s.running = false;
    if (!ok && !s.done) Finish(s, true);
    if (s.done) ReleaseCallbacks(s);
}

// Runs the completion of a one-shot, or one tick of a repeating timer, marking the state first so a callback
// that reaches back into its own timer cannot run it twice.
void Fire(detail::TimerState& s) {
    if (!s.repeating) {
        std::function<void()> fn = std::move(s.fn);
        Finish(s, false);
        if (fn) detail::SafeCall("timers", fn);
        return;
    }
    if (s.repeatsLeft > 0) s.repeatsLeft -= 1;
    if (s.repeatsLeft == 0) {
        std::function<void()> fn = std::move(s.fn);
        Finish(s, false);
        if (fn) detail::SafeCall("timers", fn);
        return;
    }
    if (s.fn) RunOwn(s, s.fn);
}

void Advance(detail::TimerState& s, const FrameTime& time) {
    if (s.hasOwner && s.owner.Get() == nullptr) {
        Finish(s, true);
        return;
    }
    if (s.paused) return;
    const double step = s.realTime ? time.unscaledDeltaSeconds : time.deltaSeconds;
    s.elapsed += step > 0.0 ? step : 0.0;
    if (s.onUpdate) {
        const float shown = static_cast<float>(s.period > 0.0 ? std::min(s.elapsed, s.period) : s.elapsed);
        RunOwn(s, s.onUpdate, shown);
        if (s.done || s.paused) return;  // the update callback cancelled, completed or paused it
    }
    if (!s.repeating) {
        if (s.elapsed + detail::kDueSlackSeconds >= s.period) Fire(s);
        return;
    }
    if (s.period <= 0.0) {  // once per frame
        s.elapsed = 0.0;
        Fire(s);
        return;
    }
    // A long frame owes several ticks; pay them all so counts stay right on slow machines.
    while (!s.done && !s.paused && s.elapsed + detail::kDueSlackSeconds >= s.period) {
        s.elapsed = std::max(0.0, s.elapsed - s.period);
        Fire(s);
    }
}

}  // namespace

void Timer::Cancel() {
    if (state_ && !state_->done) Finish(*state_, true);
}

void Timer::Complete() {
    if (!state_ || state_->done) return;
    auto keep = state_;  // the completion may drop the last handle to this state
    if (keep->repeating) {
        std::function<void()> fn = keep->fn;  // a copy: this may be called from inside that very tick
        Finish(*keep, false);
        if (fn) detail::SafeCall("timers", fn);
    } else {
        Fire(*keep);
    }
}

void Timer::Pause() {
    if (state_ && !state_->done) state_->paused = true;
}

void Timer::Resume() {
    if (state_ && !state_->done) state_->paused = false;
}

bool Timer::IsCancelled() const {
    return state_ && state_->cancelled;
}
bool Timer::IsDone() const {
    return !state_ || state_->done;
}
bool Timer::IsPaused() const {
    return state_ && !state_->done && state_->paused;
}

float Timer::Elapsed() const {
    if (!state_) return 0.0f;
    const double e = state_->period > 0.0 ? std::min(state_->elapsed, state_->period) : state_->elapsed;
    return static_cast<float>(e);
}

float Timer::Remaining() const {
    if (!state_ || state_->done) return 0.0f;
    return static_cast<float>(std::max(0.0, state_->period - state_->elapsed));
}

TimerQueue::~TimerQueue() {
    CancelAll();
}

Timer TimerQueue::Once(float seconds, std::function<void()> onDone, TimerOptions opts) {
    return Add(seconds, std::move(onDone), std::move(opts), false);
}

Timer TimerQueue::Repeat(float periodSeconds, std::function<void()> onTick, TimerOptions opts) {
    return Add(periodSeconds, std::move(onTick), std::move(opts), true);
}

Timer TimerQueue::Add(float seconds, std::function<void()> fn, TimerOptions opts, bool repeating) {
    auto s = std::make_shared<detail::TimerState>();
    s->fn = std::move(fn);
    s->onUpdate = std::move(opts.onUpdate);
    s->owner = opts.owner;
    s->hasOwner = opts.owner.RawGeneration() != 0;
    s->period = seconds > 0.0f ? seconds : 0.0;  // NaN lands here too
    s->repeating = repeating;
    s->repeatsLeft = repeating ? (opts.repeatCount < 0 ? -1 : opts.repeatCount) : -1;
    s->realTime = opts.realTime;
    if (repeating && s->repeatsLeft == 0) Finish(*s, false);  // asked for no ticks at all
    (ticking_ ? added_ : timers_).push_back(s);
    return Timer(std::move(s));
}

void TimerQueue::Tick(const FrameTime& time) {
    ticking_ = true;
    // New timers wait in added_ and nothing is erased until the loop ends, so references stay valid.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        detail::TimerState& s = *timers_[i];
        if (!s.done) Advance(s, time);
    }
    ticking_ = false;
    Compact();
    if (!added_.empty()) {
        timers_.insert(timers_.end(), std::make_move_iterator(added_.begin()),
                       std::make_move_iterator(added_.end()));
        added_.clear();
    }
}

void TimerQueue::Compact() {
    std::erase_if(timers_, [](const std::shared_ptr<detail::TimerState>& s) { return s->done; });
}

void TimerQueue::CancelAll() {
    for (auto& s : timers_) {
        if (!s->done) Finish(*s, true);
    }
    for (auto& s : added_) {
        if (!s->done) Finish(*s, true);
    }
    if (!ticking_) Compact();
    added_.clear();
}

int TimerQueue::CancelOwnedBy(const Object& owner) {
    int n = 0;
    auto cancel = [&](std::vector<std::shared_ptr<detail::TimerState>>& list) {
        for (auto& s : list) {
            if (s->done || !s->hasOwner) continue;
            if (s->owner.RawSlot() == owner.HandleSlot() &&
                s->owner.RawGeneration() == owner.HandleGeneration()) {
                Finish(*s, true);
                ++n;
            }
        }
    };
    cancel(timers_);
    cancel(added_);
    return n;
}

std::size_t TimerQueue::Count() const {
    auto live = [](const std::shared_ptr<detail::TimerState>& s) { return !s->done; };
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine
