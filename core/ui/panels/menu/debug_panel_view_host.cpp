/*
 * Registers DebugPanelViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/debug_panel_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterDebugPanelViewHost() {
    engine::ComponentRegistry::Instance().Register<DebugPanelViewHost>("DebugPanelViewHost");
}

}  // namespace game
