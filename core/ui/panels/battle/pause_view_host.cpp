/*
 * Registers PauseViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/battle/pause_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterPauseViewHost() {
    engine::ComponentRegistry::Instance().Register<PauseViewHost>("PauseViewHost");
}

}  // namespace game
