/*
 * Registers RateAppViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/rate_app_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterRateAppViewHost() {
    engine::ComponentRegistry::Instance().Register<RateAppViewHost>("RateAppViewHost");
}

}  // namespace game
