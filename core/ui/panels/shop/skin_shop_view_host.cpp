/*
 * Registers the skins host under the same string its TypeName() returns.
 */
#include "core/ui/panels/shop/skin_shop_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterSkinShopViewHost() {
    engine::ComponentRegistry::Instance().Register<SkinShopViewHost>("SkinShopViewHost");
}

}  // namespace game
