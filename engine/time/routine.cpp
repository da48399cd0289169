#include "engine/time/routine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/time/detail/safe_call.h"

namespace engine {
namespace detail {

// See timers: fixed 1/60 s float steps fall a hair short of round durations.
constexpr double kDueSlackSeconds = 1e-5;

struct RoutineEntry {
    RoutineRunner* runner = nullptr;
    Routine root;                  // owns the outermost frame, and through it any routine it awaits
    std::coroutine_handle<> leaf;  // the innermost routine: the one to resume
    Handle<Object> owner;
    bool hasOwner = false;
    Wait wait;
    std::uint64_t readyFrame = 0;  // the first frame whose Tick may end the wait
    std::uint64_t endOfFrame = 0;  // the frame whose RunEndOfFrame may end an EndOfFrame wait
    double waited = 0.0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
};

}  // namespace detail

using detail::RoutineEntry;
using detail::WaitKind;

// ---- the coroutine type ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent && p.entry != nullptr && !p.entry->failed) {
        p.entry->leaf = p.parent;  // hand control back to the routine that awaited this one
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("routines: a routine threw and was stopped: {}", e.what());
    } catch (...) {
        Log::Error("routines: a routine threw a non-standard exception and was stopped");
    }
    if (entry != nullptr) entry->failed = true;  // the whole chain stops: its callers expected it to finish
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    RoutineEntry* e = awaiting.promise().entry;
    handle_.promise().entry = e;
    handle_.promise().parent = awaiting;
    if (e != nullptr) e->leaf = handle_;
    return handle_;  // start the inner routine at once
}

// ---- waits ----

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry* e = h.promise().entry;
    if (e == nullptr) return;  // cannot happen: routines only run under a runner
    e->wait = std::move(wait);
    e->waited = 0.0;
    e->runner->Arm(*e);
}

}  // namespace detail

detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0.0, nullptr}};
}
detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0, nullptr}};
}
detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{WaitKind::Seconds, seconds, nullptr}};
}
detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{WaitKind::RealSeconds, seconds, nullptr}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    if (!predicate) return NextFrame();
    return {{WaitKind::Until, 0.0, std::move(predicate)}};
}

// ---- token ----

void RoutineToken::Stop() {
    if (auto e = entry_.lock(); e && !e->done) e->runner->Stop(*e);
}

bool RoutineToken::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->done;
}

// ---- runner ----

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_) {
        e->done = true;
        e->root = Routine{};
    }
}

void RoutineRunner::Arm(RoutineEntry& e) {
    // Whether it waits from Update, from this frame's Tick or from its end, "next frame" is frame_ + 1.
    e.readyFrame = frame_ + 1;
    e.endOfFrame = frame_ + (inEndOfFrame_ ? 1 : 0);
}

RoutineToken RoutineRunner::Start(Handle<Object> owner, Routine routine) {
    if (!routine.IsValid()) return {};
    const bool hasOwner = owner.RawGeneration() != 0;
    if (hasOwner && owner.Get() == nullptr) {
        Log::Debug("routines: not started, its owner is already gone");
        return {};
    }
    auto e = std::make_shared<RoutineEntry>();
    e->runner = this;
    e->owner = owner;
    e->hasOwner = hasOwner;
    e->root = std::move(routine);
    e->root.handle_.promise().entry = e.get();
    e->leaf = e->root.handle_;
    entries_.push_back(e);
    Resume(*e);
    return RoutineToken(e);
}

void RoutineRunner::Resume(RoutineEntry& e) {
    e.wait = {};
    e.running = true;
    ++running_;
    e.leaf.resume();
    --running_;
    e.running = false;
    if (e.failed || e.stopRequested || e.root.handle_.done()) {
        e.done = true;
        e.root = Routine{};
    }
}

void RoutineRunner::Stop(RoutineEntry& e) {
    if (e.done) return;
    if (e.running) {
        e.stopRequested = true;  // it is on the stack: it ends at its next wait
        return;
    }
    e.done = true;
    e.root = Routine{};
}

int RoutineRunner::StopAll(const Object& owner) {
    int n = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || !e.hasOwner) continue;
        if (e.owner.RawSlot() == owner.HandleSlot() && e.owner.RawGeneration() == owner.HandleGeneration()) {
            Stop(e);
            ++n;
        }
    }
    return n;
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) Stop(*entries_[i]);
    Compact();
}

void RoutineRunner::Tick(const FrameTime& time) {
    if (tickedThisFrame_) ++frame_;  // no RunEndOfFrame since the last Tick: a new frame all the same
    tickedThisFrame_ = true;
    const std::size_t count = entries_.size();  // routines started now wait at least until the next frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineEntry> keep = entries_[i];
        RoutineEntry& e = *keep;
        if (e.done || e.running) continue;
        if (e.hasOwner && e.owner.Get() == nullptr) {
            Stop(e);
            continue;
        }
        if (e.wait.kind == WaitKind::EndOfFrame || e.wait.kind == WaitKind::None) continue;
        if (frame_ < e.readyFrame) continue;
        bool due = false;
        switch (e.wait.kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
            case WaitKind::RealSeconds: {
                const float step =
                    e.wait.kind == WaitKind::Seconds ? time.deltaSeconds : time.unscaledDeltaSeconds;
                e.waited += step > 0.0f ? step : 0.0f;
                due = e.waited + detail::kDueSlackSeconds >= e.wait.seconds;
                break;
            }
            case WaitKind::Until: {
                bool holds = false;
                if (!detail::SafeCall("routines", [&] { holds = e.wait.until(); })) {
                    Stop(e);  // a predicate that throws would throw every frame
                    continue;
                }
                due = holds;
                break;
            }
            default:
                break;
        }
        if (due) Resume(e);
    }
    Compact();
}

void RoutineRunner::RunEndOfFrame() {
    inEndOfFrame_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineEntry> keep = entries_[i];
        RoutineEntry& e = *keep;
        if (e.done || e.running || e.wait.kind != WaitKind::EndOfFrame) continue;
        if (e.hasOwner && e.owner.Get() == nullptr) {
            Stop(e);
            continue;
        }
        if (e.endOfFrame <= frame_) Resume(e);
    }
    inEndOfFrame_ = false;
    ++frame_;
    tickedThisFrame_ = false;
    Compact();
}

void RoutineRunner::Compact() {
    if (running_ > 0) return;  // a routine on the stack may be looking at its entry
    std::erase_if(entries_, [](const std::shared_ptr<RoutineEntry>& e) { return e->done; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

}  // namespace engine
