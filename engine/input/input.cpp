/*
 * Events from any thread gather in queued_ under the mutex, and BeginFrame swaps them into frame_,
 * updates the state of each pointer and then calls the listeners. The lock covers only the queue,
 * so pointer state, listeners and queries belong to the thread that runs BeginFrame. State is
 * fully updated before the first listener runs, so a listener that queries a pointer sees the end
 * of the frame and not the moment of its event.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::Inject(const PointerEvent& event) {
    std::lock_guard lock(mutex_);
    queued_.push_back(event);
}

void Input::InjectTap(glm::vec2 position, int pointerId) {
    Inject({pointerId, PointerPhase::Down, position});
    Inject({pointerId, PointerPhase::Up, position});
}

void Input::InjectDrag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    // At least one step keeps the division below valid. Four steps from x 0 to 100 give moves at
    // 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    Inject({pointerId, PointerPhase::Down, from});
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Inject({pointerId, PointerPhase::Move, from + (to - from) * t});
    }
    Inject({pointerId, PointerPhase::Up, to});
}

// The reference points into pointers_, so it holds only until another new pointer is added.
Input::PointerState& Input::State(int id, glm::vec2 firstPosition) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    // A pointer first seen mid-move (the mouse entering the window) starts where it is: no jump from 0,0.
    pointers_.push_back({id, false, firstPosition});
    return pointers_.back();
}

void Input::BeginFrame() {
    {
        // Released before the listeners run, so a listener may call Inject; its event waits for
        // the next frame.
        std::lock_guard lock(mutex_);
        frame_.swap(queued_);
        queued_.clear();
    }
    delta_ = glm::vec2(0.0f);
    int primary = -1;
    for (const PointerEvent& e : frame_) {
        PointerState& s = State(e.pointerId, e.position);
        if (primary < 0 && (e.phase == PointerPhase::Move || e.phase == PointerPhase::Down))
            primary = e.pointerId;
        // Only moves of the first pointer to move or press this frame count. A press at a new
        // place updates the position without adding the jump.
        if (e.phase == PointerPhase::Move && e.pointerId == primary) delta_ += e.position - s.position;
        s.position = e.position;
        if (e.phase == PointerPhase::Down) s.down = true;
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) s.down = false;
    }
    if (frame_.empty()) return;
    // Strong references keep each listener alive through the dispatch, even if its token is
    // dropped by a callback. One subscribed meanwhile first hears the next frame's events.
    std::vector<std::shared_ptr<Listener>> live;
    for (auto& w : listeners_)
        if (auto l = w.lock()) live.push_back(std::move(l));
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& w) { return w.expired(); }),
        listeners_.end());
    for (const PointerEvent& e : frame_)
        for (auto& l : live) (*l)(e);
}

bool Input::IsPointerDown(int pointerId) const {
    for (const PointerState& p : pointers_)
        if (p.id == pointerId) return p.down;
    return false;
}

bool Input::AnyPointerDown() const {
    return PressedCount() > 0;
}

int Input::PressedCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.down; }));
}

glm::vec2 Input::PointerPosition(int pointerId) const {
    for (const PointerState& p : pointers_)
        if (p.id == pointerId) return p.position;
    return {0.0f, 0.0f};
}

// listeners_ keeps just a weak reference, so the subscription lasts as long as the caller holds
// the returned token.
std::shared_ptr<void> Input::Subscribe(Listener listener) {
    auto owned = std::make_shared<Listener>(std::move(listener));
    listeners_.push_back(owned);
    return owned;
}

}  // namespace engine
