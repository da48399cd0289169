#include "engine/time/time.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// With no world there is nothing to tick these; a programmer error, so debug builds stop here and release
// builds hand out a spare that never runs rather than crash.
template <class T>
T& FromWorld() {
    if (World* w = World::Current()) return w->Service<T>();
    assert(false && "engine/time: no current world");
    static bool warned = false;
    if (!warned) Log::Error("time: used with no current world; nothing will tick");
    warned = true;
    static T spare;
    return spare;
}

}  // namespace

TimerQueue& Timers() {
    return FromWorld<TimerQueue>();
}
TweenManager& Tweens() {
    return FromWorld<TweenManager>();
}
RoutineRunner& Routines() {
    return FromWorld<RoutineRunner>();
}
Random& Rng() {
    return FromWorld<Random>();
}
Dispatcher& MainThread() {
    return FromWorld<Dispatcher>();
}

}  // namespace engine
