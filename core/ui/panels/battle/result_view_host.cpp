/*
 * Registers ResultViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/battle/result_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterResultViewHost() {
    engine::ComponentRegistry::Instance().Register<ResultViewHost>("ResultViewHost");
}

}  // namespace game
