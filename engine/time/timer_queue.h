// engine/time/timer_queue.h: one-shot and repeating timers on scaled or real time, ticked once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {
struct TimerState;
}

struct TimerOptions {
    bool realTime = false;   // unscaled time: keeps running while the time scale is 0
    Handle<Object> owner{};  // when set, the timer is cancelled (no completion) once the handle reads empty
    std::function<void(float elapsedSeconds)>
        onUpdate{};        // every frame it advances; elapsed within the period
    int repeatCount = -1;  // Repeat only: number of ticks before the timer is done; -1 repeats for ever
};

// A copyable handle to a timer. Dropping it does not stop the timer; an empty Timer{} reads as done.
class Timer {
public:
    Timer() = default;

    // Stops the timer; its completion does not run. Does nothing once done.
    void Cancel();
    // Runs the completion now (a repeating timer ticks once) and ends the timer. Never runs a completion
    // twice.
    void Complete();
    // A paused timer keeps its elapsed time and does not advance. No effect once done.
    void Pause();
    void Resume();

    [[nodiscard]] bool IsCancelled() const;
    [[nodiscard]] bool IsDone() const;  // completed or cancelled
    [[nodiscard]] bool IsPaused() const;
    [[nodiscard]] float Elapsed() const;    // seconds into the current period
    [[nodiscard]] float Remaining() const;  // seconds left in the current period; 0 once done
    [[nodiscard]] bool IsValid() const { return state_ != nullptr; }

private:
    friend class TimerQueue;
    explicit Timer(std::shared_ptr<detail::TimerState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TimerState> state_;
};

class TimerQueue {
public:
    TimerQueue() = default;
    ~TimerQueue();  // cancels whatever is still running
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Runs onDone once after the given seconds. Zero or less fires on the next Tick, never inside this call.
    Timer Once(float seconds, std::function<void()> onDone, TimerOptions opts = {});
    // Runs onTick every period; a period of 0 or less ticks once every frame. opts.repeatCount limits it.
    Timer Repeat(float periodSeconds, std::function<void()> onTick, TimerOptions opts = {});

    // Advances every running timer by the frame's scaled (or real) step and runs what is due, in start order.
    // Timers started inside a callback begin counting on the next Tick.
    void Tick(const FrameTime& time);

    void CancelAll();
    // Cancels every timer whose owner is this object; returns how many.
    int CancelOwnedBy(const Object& owner);
    // Timers not yet done (paused ones included).
    [[nodiscard]] std::size_t Count() const;

private:
    Timer Add(float seconds, std::function<void()> fn, TimerOptions opts, bool repeating);
    void Compact();

    std::vector<std::shared_ptr<detail::TimerState>> timers_;
    std::vector<std::shared_ptr<detail::TimerState>> added_;  // started during Tick, merged after it
    bool ticking_ = false;
};

}  // namespace engine
