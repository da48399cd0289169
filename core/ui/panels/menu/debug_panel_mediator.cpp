/*
 * Builds the developer panel's mediator with an empty notification list.
 */
#include "core/ui/panels/menu/debug_panel_mediator.h"

#include <string>

namespace game {

DebugPanelMediator::DebugPanelMediator(IPanelView* view) : PanelMediator(kName, view, {}) {}

}  // namespace game
