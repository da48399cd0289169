/*
 * Registers the reward box host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/online_box_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterOnlineBoxViewHost() {
    engine::ComponentRegistry::Instance().Register<OnlineBoxViewHost>("OnlineBoxViewHost");
}

}  // namespace game
