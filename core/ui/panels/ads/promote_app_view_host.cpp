/*
 * Registers the more games host component under the string its TypeName() returns.
 */
#include "core/ui/panels/ads/promote_app_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterPromoteAppViewHost() {
    engine::ComponentRegistry::Instance().Register<PromoteAppViewHost>("PromoteAppViewHost");
}

}  // namespace game
