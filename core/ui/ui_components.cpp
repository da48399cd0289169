/*
 * Fills the component registry in one guarded pass: the engine's UI components first, then the
 * game's widgets, and last the panels' view hosts.
 */
#include "core/ui/ui_components.h"

#include "core/ui/panel_registry.h"
#include "core/ui/widgets/paged_scroll_snap.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "core/ui/widgets/recycling_scroll_list.h"
#include "core/ui/widgets/small_widgets.h"
#include "core/ui/widgets/weapon_attribute_bar.h"
#include "engine/core/component_registry.h"
#include "engine/ui/ui.h"

namespace game {

void RegisterCoreUiComponents() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from within one of them returns at once instead
    // of starting a second pass.
    done = true;
    engine::RegisterUiComponents();
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // For the classes that define TypeName, keep this string equal to what it returns.
    r.Register<PagedScrollSnap>("PagedScrollSnap");
    r.Register<RecyclingScrollList>("RecyclingScrollList");
    r.Register<PointerEventRelay>("PointerEventRelay");
    r.Register<InvisibleRaycastGraphic>("InvisibleRaycastGraphic");
    r.Register<OffscreenIndicatorArrow>("OffscreenIndicatorArrow");
    r.Register<SpinRotator>("SpinRotator");
    r.Register<PulseScaleAnimator>("PulseScaleAnimator");
    r.Register<SpriteClipMask>("SpriteClipMask");
    RegisterWeaponAttributeBar();
    RegisterPanelViewHosts();
}

}  // namespace game
