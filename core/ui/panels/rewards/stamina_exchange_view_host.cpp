/*
 * Registers the get stamina host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/stamina_exchange_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterStaminaExchangeViewHost() {
    engine::ComponentRegistry::Instance().Register<StaminaExchangeViewHost>("StaminaExchangeViewHost");
}

}  // namespace game
