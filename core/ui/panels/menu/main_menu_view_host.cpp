/*
 * Registers MainMenuViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/main_menu_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterMainMenuViewHost() {
    engine::ComponentRegistry::Instance().Register<MainMenuViewHost>("MainMenuViewHost");
}

}  // namespace game
