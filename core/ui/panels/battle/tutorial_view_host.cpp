/*
 * Registers TutorialViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/battle/tutorial_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterTutorialViewHost() {
    engine::ComponentRegistry::Instance().Register<TutorialViewHost>("TutorialViewHost");
}

}  // namespace game
