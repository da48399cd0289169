/*
 * Passes pointer events and frame ticks to optional callbacks; Relay skips an empty one, which
 * would otherwise throw.
 */
#include "core/ui/widgets/pointer_event_relay.h"

#include "core/framework/delegate_util.h"

namespace game {

void PointerEventRelay::Relay(const PointerAction& action, engine::PointerEventData& e) {
    if (action) action(e);
}

void PointerEventRelay::Update(const engine::FrameTime& /*time*/) {
    DelegateUtil::InvokeIfSet(OnFrameAction);
}

}  // namespace game
