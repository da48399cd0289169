// battle/scene/overlays/enemy_attack_kind.h: what an enemy is about to do, as its warning marker shows it.
#pragma once

namespace game {

enum class EnemyAttackKind {
    Gunfire = 0,
    Grenade = 1,
    Heal = 2,
    Missile = 3,
    Rocket = 4,
};

}  // namespace game
