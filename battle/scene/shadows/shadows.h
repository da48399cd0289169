// battle/scene/shadows/shadows.h: projector shadows' front door.
//   ProjectorShadowRenderer   projector_shadow_renderer.h   the shadow camera, texture and projector
//   ShadowCaster              shadow_caster.h               marks and registers a caster's renderers
//   ShadowCasterService       shadow_caster_service.h       the enemy-side and player caster lists
#pragma once

#include "battle/scene/shadows/projector_shadow_renderer.h"
#include "battle/scene/shadows/shadow_caster.h"
#include "battle/scene/shadows/shadow_caster_service.h"

namespace game {

// Registers ProjectorShadowRenderer and ShadowCaster with the component registry and names the caster
// shader after the engine's silhouette shader (safe to call twice).
void RegisterShadowComponents();

}  // namespace game
