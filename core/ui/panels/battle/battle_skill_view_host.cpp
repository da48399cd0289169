/*
 * Registers the skill panel's host component; its name literal is separate from TypeName()'s and
 * must match it.
 */
#include "core/ui/panels/battle/battle_skill_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterBattleSkillViewHost() {
    engine::ComponentRegistry::Instance().Register<BattleSkillViewHost>("BattleSkillViewHost");
}

}  // namespace game
