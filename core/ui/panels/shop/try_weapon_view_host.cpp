/*
 * Enters the host class in the shared component registry under its name.
 */
#include "core/ui/panels/shop/try_weapon_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterTryWeaponViewHost() {
    engine::ComponentRegistry::Instance().Register<TryWeaponViewHost>("TryWeaponViewHost");
}

}  // namespace game
