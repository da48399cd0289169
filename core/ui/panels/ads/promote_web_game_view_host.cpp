/*
 * Registers the play online host component by a name that must be changed together with
 * TypeName().
 */
#include "core/ui/panels/ads/promote_web_game_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterPromoteWebGameViewHost() {
    engine::ComponentRegistry::Instance().Register<PromoteWebGameViewHost>("PromoteWebGameViewHost");
}

}  // namespace game
