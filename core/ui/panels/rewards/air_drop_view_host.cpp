/*
 * Registers the air drop host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/air_drop_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterAirDropViewHost() {
    engine::ComponentRegistry::Instance().Register<AirDropViewHost>("AirDropViewHost");
}

}  // namespace game
