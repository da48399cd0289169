// battle/scene/effects/effects.h: battle effects' front door.
//   EffectIds             effect_ids.h             ids of the registered actions
//   IEffectAction         effect_action.h          what callers spawn effects through
//   EffectService         effect_service.h         actions by id, the scene-effect pool by key
//   ObstacleBreakEffect   obstacle_break_effect.h  the crush of destroyed cover (ids 5-7)
//   SceneEffect           scene_effect.h           a copy that cleans itself up after its life time
//   PooledEffect ...      pooled_effect.h          timed effects on unscaled time
//   EffectPoolService     effect_pool_service.h    copies of timed effects by template
#pragma once

#include "battle/scene/effects/effect_action.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_pool_service.h"
#include "battle/scene/effects/effect_service.h"
#include "battle/scene/effects/obstacle_break_effect.h"
#include "battle/scene/effects/pooled_effect.h"
#include "battle/scene/effects/scene_effect.h"

namespace game {

// Registers SceneEffect, PooledParticleEffect, AnimatedEffect and ParticleTintCache with the component
// registry (safe to call twice).
void RegisterEffectComponents();

}  // namespace game
