/*
 * Registers the diamond shop host under the same string its TypeName() returns.
 */
#include "core/ui/panels/shop/diamond_shop_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterDiamondShopViewHost() {
    engine::ComponentRegistry::Instance().Register<DiamondShopViewHost>("DiamondShopViewHost");
}

}  // namespace game
