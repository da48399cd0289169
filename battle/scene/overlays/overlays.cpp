/*
 * Makes the overlay components known by name to the component registry, after the core UI widgets,
 * which are registered on every call.
 */
#include "battle/scene/overlays/overlays.h"

#include "core/ui/ui_components.h"
#include "engine/core/component_registry.h"

namespace game {

void RegisterOverlayComponents() {
    RegisterCoreUiComponents();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The first name stands for all five, since they are registered together.
    if (registry.Find("DamageNumberPopup") != nullptr) return;
    registry.Register<DamageNumberPopup>("DamageNumberPopup");
    registry.Register<HpBarWidget>("HpBarWidget");
    registry.Register<EnemyAttackWarningMarker>("EnemyAttackWarningMarker");
    registry.Register<DamageDirectionIndicator>("DamageDirectionIndicator");
    registry.Register<OffscreenTracker>("OffscreenTracker");
}

}  // namespace game
