/*
 * Makes the enemy component types known to the engine's registry under their string names. Each
 * name is looked up before it is registered, so calling this again, or after another module has
 * added one of them, leaves the existing entry in place. The hitbox goes first through its own
 * function.
 */
#include "battle/enemies/enemy_hitbox.h"
#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/explosion_warning_ripple.h"
#include "battle/enemies/projectiles/hit_effect.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "engine/core/component_registry.h"

namespace game {

void RegisterEnemyComponents() {
    RegisterEnemyHitboxComponent();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("EnemyUnit") == nullptr) registry.Register<EnemyUnit>("EnemyUnit");
    if (registry.Find("EnemyBullet") == nullptr) registry.Register<EnemyBullet>("EnemyBullet");
    if (registry.Find("ThrownBomb") == nullptr) registry.Register<ThrownBomb>("ThrownBomb");
    if (registry.Find("HitEffect") == nullptr) registry.Register<HitEffect>("HitEffect");
    if (registry.Find("ExplosionWarningRipple") == nullptr) {
        registry.Register<ExplosionWarningRipple>("ExplosionWarningRipple");
    }
}

}  // namespace game
