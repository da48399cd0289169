// engine/time/detail/tween_state.h: what a tween handle points at. Private to engine/time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/ease.h"
#include "engine/time/tween.h"

namespace engine::detail {

struct TweenState {
    // Timing.
    double duration = 0.0;  // one loop; for a sequence, the length of its timeline
    double delay = 0.0;
    double position = 0.0;  // seconds played, the delay included
    int loops = 1;          // -1 for ever
    LoopKind loopKind = LoopKind::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;

    // State.
    bool paused = false;
    bool killed = false;
    bool complete = false;
    bool started = false;  // the delay is over and the start value was read
    bool inSequence = false;
    bool completeFired = false;  // for tweens inside a sequence, which may be replayed by its loops
    Handle<Object> target;
    bool hasTarget = false;

    // What it changes: capture reads the start value, apply sets the value for an eased progress.
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onStart, onUpdate, onComplete;

    // A sequence's timeline, ordered by start time (ties keep insertion order).
    struct Child {
        double at;
        std::shared_ptr<TweenState> tween;
    };
    bool isSequence = false;
    std::vector<Child> children;
    double lastInsertAt = 0.0;
    int lastLoop = 0;

    [[nodiscard]] bool IsDone() const { return killed || complete; }
    // Delay plus every loop; -1 for ever.
    [[nodiscard]] double Span() const { return loops < 0 ? -1.0 : delay + duration * loops; }
};

}  // namespace engine::detail
