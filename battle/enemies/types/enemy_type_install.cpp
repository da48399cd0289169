/*
 * Registers six enemy unit types with the engine's component registry, each under its class name.
 */
#include "battle/enemies/types/enemy_type_install.h"

#include "battle/enemies/types/grenade_enemy_unit.h"
#include "battle/enemies/types/marksman_enemy_unit.h"
#include "battle/enemies/types/medic_enemy_unit.h"
#include "battle/enemies/types/rocket_enemy_unit.h"
#include "battle/enemies/types/shield_enemy_unit.h"
#include "battle/enemies/types/tutorial_enemy_unit.h"
#include "engine/core/component_registry.h"

namespace game {

// A new enemy type needs its own check and registration here, under the exact name that will be
// used to look it up.
void RegisterEnemyTypeComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The lookup before each registration makes repeated calls harmless: a name already present
    // keeps its first entry.
    if (registry.Find("ShieldEnemyUnit") == nullptr) registry.Register<ShieldEnemyUnit>("ShieldEnemyUnit");
    if (registry.Find("GrenadeEnemyUnit") == nullptr) registry.Register<GrenadeEnemyUnit>("GrenadeEnemyUnit");
    if (registry.Find("MedicEnemyUnit") == nullptr) registry.Register<MedicEnemyUnit>("MedicEnemyUnit");
    if (registry.Find("MarksmanEnemyUnit") == nullptr)
        registry.Register<MarksmanEnemyUnit>("MarksmanEnemyUnit");
    if (registry.Find("RocketEnemyUnit") == nullptr) registry.Register<RocketEnemyUnit>("RocketEnemyUnit");
    if (registry.Find("TutorialEnemyUnit") == nullptr)
        registry.Register<TutorialEnemyUnit>("TutorialEnemyUnit");
}

}  // namespace game
