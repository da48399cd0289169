/*
 * Makes the boss fight's component types known to the engine's component registry by name,
 * skipping every name that is already there.
 */
#include "battle/enemies/boss/boss_bullet.h"
#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/boss/boss_markers.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/boss/boss_part.h"
#include "battle/enemies/boss/helicopter_rotor.h"
#include "engine/core/component_registry.h"

namespace game {

void RegisterBossComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // Each type is looked up on its own, so a registry that holds some of these names gains just
    // the rest. The key repeats the text returned by the class's TypeName() in BossEnemyUnit,
    // BossPart, BossMissile and both markers, so keep the two in step when renaming.
    if (registry.Find("BossEnemyUnit") == nullptr) registry.Register<BossEnemyUnit>("BossEnemyUnit");
    if (registry.Find("BossPart") == nullptr) registry.Register<BossPart>("BossPart");
    if (registry.Find("BossMissile") == nullptr) registry.Register<BossMissile>("BossMissile");
    if (registry.Find("BossBullet") == nullptr) registry.Register<BossBullet>("BossBullet");
    if (registry.Find("MissileWarningMarker") == nullptr)
        registry.Register<MissileWarningMarker>("MissileWarningMarker");
    if (registry.Find("BossWeakPointMarker") == nullptr)
        registry.Register<BossWeakPointMarker>("BossWeakPointMarker");
    if (registry.Find("HelicopterRotor") == nullptr) registry.Register<HelicopterRotor>("HelicopterRotor");
}

}  // namespace game
