/*
 * Registers the shot components under their type names; finding BulletTracer stands for the whole
 * set, so a repeated call returns before registering anything twice.
 */
#include "battle/player/visuals/shot_visuals.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterShotVisualComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("BulletTracer") != nullptr) return;
    registry.Register<BulletTracer>("BulletTracer");
    registry.Register<ShellCasing>("ShellCasing");
    registry.Register<MuzzleFlash>("MuzzleFlash");
    registry.Register<BulletHole>("BulletHole");
}

}  // namespace game
