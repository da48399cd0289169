/*
 * Puts the host type into the shared component registry under its class name.
 */
#include "core/ui/panels/shop/weapon_unlock_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterWeaponUnlockViewHost() {
    engine::ComponentRegistry::Instance().Register<WeaponUnlockViewHost>("WeaponUnlockViewHost");
}

}  // namespace game
