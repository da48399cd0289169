// engine/runtime/sdl_platform.h: turns SDL's events into pointer input and application events.
#pragma once

namespace engine {

class Runtime;

// Pumps SDL's queue once per frame (the app runs it in the dispatch phase, before input):
// mouse and touch → pointer events (y flipped to bottom-left origin); minimise or focus lost → pause,
// restore or focus gained → resume; close → quit; resize → the runtime's screen size.
class SdlEventPump {
public:
    explicit SdlEventPump(Runtime& runtime) : runtime_(runtime) {}
    void Pump();

private:
    Runtime& runtime_;
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace engine
