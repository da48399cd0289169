// core/framework/timer_util.h: stopping a running timer on purpose, optionally finishing its work at once.
#pragma once

#include <functional>

#include "engine/time/timer_queue.h"

namespace game::TimerUtil {

// When the timer is still running: cancels it (its own completion never runs), then runs completion if set;
// true then. A timer that is done (completed or cancelled) or empty is left alone and completion does not
// run, so finishing work twice is impossible. Callers that only want to stop a timer pass no completion.
bool CancelAndComplete(engine::Timer timer, const std::function<void()>& completion = {});

}  // namespace game::TimerUtil
