/*
 * Registers the talents host under the same string its TypeName() returns.
 */
#include "core/ui/panels/shop/attribute_upgrade_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterAttributeUpgradeViewHost() {
    engine::ComponentRegistry::Instance().Register<AttributeUpgradeViewHost>("AttributeUpgradeViewHost");
}

}  // namespace game
