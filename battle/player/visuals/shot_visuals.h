// battle/player/visuals/shot_visuals.h: shot visuals' front door.
//   BulletTracer        bullet_tracer.h        a tracer flying to the hit point
//   ShellCasing         shell_casing.h         the ejected casing
//   MuzzleFlash         muzzle_flash.h         muzzle fire for a fixed time
//   BulletHole          bullet_hole.h          a hole where a shot strikes armour
//   BulletHoleService   bullet_hole_service.h  the ring of 16 holes
//   ShotVisualPools     shot_visual_pools.h    tracer and casing pools
#pragma once

#include "battle/player/visuals/bullet_hole.h"
#include "battle/player/visuals/bullet_hole_service.h"
#include "battle/player/visuals/bullet_tracer.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/player/visuals/shell_casing.h"
#include "battle/player/visuals/shot_visual_pools.h"

namespace game {

// Registers BulletTracer, ShellCasing, MuzzleFlash and BulletHole with the component registry (safe to call
// twice).
void RegisterShotVisualComponents();

}  // namespace game
