// tests/engine/time/time_test_support.h: hand-built frame steps for driving the time module in tests.
#pragma once

#include "engine/core/frame_time.h"

namespace time_test {

// One frame of the given real step at the given time scale.
inline engine::FrameTime Step(float realSeconds, float timeScale = 1.0f) {
    engine::FrameTime f;
    f.unscaledDeltaSeconds = realSeconds;
    f.deltaSeconds = realSeconds * timeScale;
    f.timeScale = timeScale;
    return f;
}

// Ticks anything with Tick(const FrameTime&) for n frames.
template <class T>
void Frames(T& ticked, int frames, float realSeconds = 1.0f / 60.0f, float timeScale = 1.0f) {
    for (int i = 0; i < frames; ++i) ticked.Tick(Step(realSeconds, timeScale));
}

}  // namespace time_test
