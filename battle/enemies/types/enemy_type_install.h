// battle/enemies/types/enemy_type_install.h: the enemy types' template components.
#pragma once

namespace game {

// Registers the shield carrier's and the practice enemy's components (safe to call twice).
void RegisterEnemyTypeComponents();

}  // namespace game
