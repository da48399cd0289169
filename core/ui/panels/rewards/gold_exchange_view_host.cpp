/*
 * Registers the get gold host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/gold_exchange_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterGoldExchangeViewHost() {
    engine::ComponentRegistry::Instance().Register<GoldExchangeViewHost>("GoldExchangeViewHost");
}

}  // namespace game
