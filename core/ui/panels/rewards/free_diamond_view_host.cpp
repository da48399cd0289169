/*
 * Registers the free diamonds host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/free_diamond_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterFreeDiamondViewHost() {
    engine::ComponentRegistry::Instance().Register<FreeDiamondViewHost>("FreeDiamondViewHost");
}

}  // namespace game
