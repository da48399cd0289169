/*
 * Registers ReviveViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/battle/revive_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterReviveViewHost() {
    engine::ComponentRegistry::Instance().Register<ReviveViewHost>("ReviveViewHost");
}

}  // namespace game
