// engine/runtime/sdl_platform.h: turns SDL's events into pointer input and application events.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Runtime;

// Pumps SDL's queue once per frame (the app runs it in the dispatch phase, before input):
// mouse and touch → pointer events (y flipped to bottom-left origin); minimise or focus lost → pause,
// restore or focus gained → resume; close → quit; resize → the runtime's screen size.
class SdlEventPump {
public:
    explicit SdlEventPump(Runtime& runtime) : runtime_(runtime) {}
    void Pump();

    // Editing keys the text fields understand.
    enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };
    // Typed text (UTF-8) and editing keys go here while text input is on.
    void SetTextHandlers(std::function<void(std::string_view)> onText, std::function<void(Key)> onKey);
    // Turns the platform's text input (and on-screen keyboard) on or off.
    void SetTextInput(bool on);

private:
    Runtime& runtime_;
    std::function<void(std::string_view)> onText_;
    std::function<void(Key)> onKey_;
    bool textInput_ = false;
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace engine
