/*
 * Registers SettingsViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/settings_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterSettingsViewHost() {
    engine::ComponentRegistry::Instance().Register<SettingsViewHost>("SettingsViewHost");
}

}  // namespace game
