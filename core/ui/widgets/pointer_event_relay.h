// core/ui/widgets/pointer_event_relay.h: hands the pointer events of its object to optional callbacks, and
// calls a per-frame callback. There is no begin-drag callback.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace game {

// Each pointer override pairs its event with one callback and leaves the empty check to Relay.
// Event data travels by reference, so a callback's changes to it are visible to the caller.
class PointerEventRelay final : public engine::ComponentBase<PointerEventRelay, engine::Behaviour>,
                                public engine::IPointerClickHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "PointerEventRelay"; }
    using PointerAction = std::function<void(engine::PointerEventData&)>;

    // Callbacks are plain members: assigning one replaces the previous handler rather than adding
    // to it.
    PointerAction OnClickAction;
    PointerAction OnDownAction;
    PointerAction OnUpAction;
    PointerAction OnEnterAction;
    PointerAction OnExitAction;
    PointerAction OnDragAction;
    PointerAction OnEndDragAction;
    // Takes no event data and is run from Update, not through Relay.
    std::function<void()> OnFrameAction;

    // Copies of a template start without callbacks: they capture the original's owners.
    PointerEventRelay() = default;
    // Only the base part is copied; members missing from the initialiser list start empty. A new
    // callback therefore needs no change here, while a setting that must survive copying has to be
    // added.
    PointerEventRelay(const PointerEventRelay& other) : ComponentBase(other) {}

    void OnPointerClick(engine::PointerEventData& e) override { Relay(OnClickAction, e); }
    void OnPointerDown(engine::PointerEventData& e) override { Relay(OnDownAction, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Relay(OnUpAction, e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Relay(OnEnterAction, e); }
    void OnPointerExit(engine::PointerEventData& e) override { Relay(OnExitAction, e); }
    void OnDrag(engine::PointerEventData& e) override { Relay(OnDragAction, e); }
    void OnEndDrag(engine::PointerEventData& e) override { Relay(OnEndDragAction, e); }
    void Update(const engine::FrameTime& time) override;

private:
    // The callback is run through a reference to the member itself, so it must not reassign that
    // same member while running.
    static void Relay(const PointerAction& action, engine::PointerEventData& e);
};

}  // namespace game
