/*
 * Registers LevelMapViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/level_map_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterLevelMapViewHost() {
    engine::ComponentRegistry::Instance().Register<LevelMapViewHost>("LevelMapViewHost");
}

}  // namespace game
