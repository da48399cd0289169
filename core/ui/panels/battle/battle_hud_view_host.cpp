/*
 * Registers the battle panel's host component under the string its TypeName() returns.
 */
#include "core/ui/panels/battle/battle_hud_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterBattleHudViewHost() {
    engine::ComponentRegistry::Instance().Register<BattleHudViewHost>("BattleHudViewHost");
}

}  // namespace game
