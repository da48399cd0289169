/*
 * Makes the host type known to the shared component registry by name.
 */
#include "core/ui/panels/shop/weapon_shop_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterWeaponShopViewHost() {
    engine::ComponentRegistry::Instance().Register<WeaponShopViewHost>("WeaponShopViewHost");
}

}  // namespace game
