// engine/input/input.h: pointer input (mouse and touch) as one stream of pointer events.
// Screen positions are in pixels with the origin at the bottom-left corner, +Y up.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int pointerId = 0;  // the mouse is pointer 0; touches count from 1
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
};

// Collects events between frames and hands them out once per frame, in arrival order. The window back end
// and headless scripts feed it the same way, so tests play exactly what a player would.
class Input {
public:
    // Queues an event for the next frame. Safe from any thread.
    void Inject(const PointerEvent& event);
    // Convenience for scripts and tests: a whole tap, or a drag in steps.
    void InjectTap(glm::vec2 position, int pointerId = 0);
    void InjectDrag(glm::vec2 from, glm::vec2 to, int steps, int pointerId = 0);

    // Starts a frame: the queued events become this frame's events. The runtime calls it.
    void BeginFrame();
    [[nodiscard]] const std::vector<PointerEvent>& FrameEvents() const { return frame_; }

    [[nodiscard]] bool IsPointerDown(int pointerId = 0) const;
    [[nodiscard]] bool AnyPointerDown() const;
    // Last known position of a pointer (of the mouse when it is up).
    [[nodiscard]] glm::vec2 PointerPosition(int pointerId = 0) const;
    // How far the primary pointer moved this frame, in pixels.
    [[nodiscard]] glm::vec2 FrameDelta() const { return delta_; }
    // Pointers held down at the end of the previous frame's events.
    [[nodiscard]] int PressedCount() const;

    // Called for each event as the frame begins (the UI event system listens here). The token ends it.
    using Listener = std::function<void(const PointerEvent&)>;
    [[nodiscard]] std::shared_ptr<void> Subscribe(Listener listener);

private:
    struct PointerState {
        int id;
        bool down;
        glm::vec2 position;
    };
    PointerState& State(int id, glm::vec2 firstPosition);
    std::mutex mutex_;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frame_;
    std::vector<PointerState> pointers_;
    glm::vec2 delta_{0.0f};
    std::vector<std::weak_ptr<Listener>> listeners_;
};

}  // namespace engine
