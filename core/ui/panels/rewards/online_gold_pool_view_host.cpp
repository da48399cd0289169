/*
 * Registers the gold pool host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/online_gold_pool_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterOnlineGoldPoolViewHost() {
    engine::ComponentRegistry::Instance().Register<OnlineGoldPoolViewHost>("OnlineGoldPoolViewHost");
}

}  // namespace game
