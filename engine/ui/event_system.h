// engine/ui/event_system.h: routes pointer events to the UI. Each event is hit-tested through every canvas in
// sort order (topmost first) and sent as enter/exit, down, up, click and begin-drag/drag/end-drag to the
// handler components (pointer_events.h) of the object under it. One per world: Events().
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"

namespace engine {

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };

// Gets typed text while its object is the selected one (input fields).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

class EventSystem {
public:
    // Pixels a pressed pointer must travel before a drag begins (and the click is off, for other objects).
    float dragThresholdPixels = 10.0f;

    // Refreshes the UI's layout once, then handles the events in order. The runtime passes each frame's
    // Input::FrameEvents(); tests pass their own.
    void Process(const std::vector<PointerEvent>& events);
    void Process(const Input& input) { Process(input.FrameEvents()); }
    // One event against the current layout (no refresh).
    void ProcessEvent(const PointerEvent& event);

    // Whether the pointer's last event hit a raycast target (the battle ignores such touches).
    [[nodiscard]] bool IsPointerOverUi(int pointerId = 0) const;
    // The pointer's data as of its last event; nullptr for a pointer never seen.
    [[nodiscard]] const PointerEventData* PointerData(int pointerId) const;

    // The selected object (an input field being edited); nullptr when none.
    [[nodiscard]] GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* go);
    // Windowed: the runtime forwards SDL text input here; tests call it directly.
    void SendText(std::string_view utf8);
    void SendKey(EditKey key);
    // True while a text-input handler is selected (the runtime turns SDL text input on and off by it).
    [[nodiscard]] bool WantsTextInput() const;

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool overUi = false;
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;  // the hovered object and its ancestors
    };
    Pointer& State(int id);
    void UpdateHover(Pointer& p, GameObject* target);
    void Down(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p, bool click);

    std::vector<Pointer> pointers_;
    std::vector<UiRaycastHit> hits_;
    Handle<GameObject> selected_;
};

// The current world's event system.
[[nodiscard]] EventSystem& Events();

}  // namespace engine
