/*
 * Registers the effect components by name, using SceneEffect as the marker: once that name is
 * found, all four registrations are skipped.
 */
#include "battle/scene/effects/effects.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterEffectComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("SceneEffect") != nullptr) return;
    registry.Register<SceneEffect>("SceneEffect");
    registry.Register<PooledParticleEffect>("PooledParticleEffect");
    registry.Register<AnimatedEffect>("AnimatedEffect");
    registry.Register<ParticleTintCache>("ParticleTintCache");
}

}  // namespace game
