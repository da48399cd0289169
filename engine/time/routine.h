// engine/time/routine.h: routines as C++20 coroutines, resumed by the frame.
//
//   engine::Routine Blink(engine::Handle<Image> img) {
//       for (int i = 0; i < 3; ++i) {
//           co_await engine::WaitSeconds(0.2f);
//           if (Image* p = img.Get()) p->SetEnabled(!p->IsEnabled());
//       }
//   }
//   runner.Start(owner, Blink(image));
//
// A routine runs at once up to its first co_await. NextFrame resumes it in the next frame's Tick (after that
// frame's Update); EndOfFrame in this frame's RunEndOfFrame. A routine may co_await another Routine, which
// runs to its end before the caller goes on. Locals live in the coroutine frame: capture handles, not
// references.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class RoutineRunner;

namespace detail {
struct RoutineEntry;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

struct RoutinePromiseBase {
    RoutineEntry* entry = nullptr;   // the runner's record; set when started
    std::coroutine_handle<> parent;  // the routine awaiting this one, if any
};
}  // namespace detail

// The coroutine type. Move-only; a Routine that is never started is destroyed unrun.
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::RoutinePromiseBase {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }

    // co_await inside a routine: runs this one to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
// What a routine waits for; filled by the awaitables below.
struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
};
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's Tick.
[[nodiscard]] detail::WaitAwaiter NextFrame();
// Resumes in this frame's RunEndOfFrame (after rendering).
[[nodiscard]] detail::WaitAwaiter EndOfFrame();
// Resumes in the first Tick by which this many scaled seconds have passed (stopped while the time scale is
// 0).
[[nodiscard]] detail::WaitAwaiter WaitSeconds(float seconds);
// The same on real time.
[[nodiscard]] detail::WaitAwaiter WaitRealSeconds(float seconds);
// Resumes in the first Tick, from the next frame on, at which the predicate holds.
[[nodiscard]] detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Stops its routine on demand; dropping it does not. Reads as not running once the routine ends.
class RoutineToken {
public:
    RoutineToken() = default;
    void Stop();
    [[nodiscard]] bool IsRunning() const;

private:
    friend class RoutineRunner;
    explicit RoutineToken(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<detail::RoutineEntry> entry_;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();  // destroys every routine frame still suspended
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait. With an owner, it stops once the owner's handle reads empty (and
    // does not start at all when it already does). Returns a token that reads as not running once it ends.
    RoutineToken Start(Handle<Object> owner, Routine routine);
    RoutineToken Start(Routine routine) { return Start(Handle<Object>{}, std::move(routine)); }
    // Stops every routine of this owner; returns how many.
    int StopAll(const Object& owner);
    void StopAll();

    // Once per frame, after Update: resumes the routines whose wait is over, in start order.
    void Tick(const FrameTime& time);
    // Once per frame, at its very end: resumes the routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Routines that have not ended.
    [[nodiscard]] std::size_t Count() const;

private:
    friend class RoutineToken;
    friend struct detail::WaitAwaiter;
    void Arm(
        detail::RoutineEntry& e);  // stamps a new wait with the earliest Tick/end of frame that may end it
    void Resume(detail::RoutineEntry& e);
    void Stop(detail::RoutineEntry& e);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
    // Frames end at RunEndOfFrame, or at a second Tick without one in between (a runner driven by Tick only).
    std::uint64_t frame_ = 0;
    bool tickedThisFrame_ = false;
    bool inEndOfFrame_ = false;
    int running_ = 0;  // routines on the stack; entries are not erased while any is
};

}  // namespace engine
