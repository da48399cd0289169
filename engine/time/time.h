// engine/time/time.h: the front door of engine/time, and shortcuts to the current world's instances.
// The clock itself (FrameTime, GameClock) lives in engine/core/frame_time.h.
//
// The runtime ticks the world's instances in the frame order: MainThread().Drain() first, then input and
// Update, then Timers().Tick, Tweens().Tick and Routines().Tick, late update and render, and at the very end
// Routines().RunEndOfFrame().
#pragma once

#include "engine/time/dispatcher.h"
#include "engine/time/ease.h"
#include "engine/time/random.h"
#include "engine/time/routine.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"

namespace engine {

// The current world's instances, made on first use. Main thread only, like the world itself.
TimerQueue& Timers();
TweenManager& Tweens();
RoutineRunner& Routines();
Random& Rng();
// Fetch this on the main thread and hand the reference to workers; Post on it is safe from any thread.
Dispatcher& MainThread();

}  // namespace engine
