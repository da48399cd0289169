/*
 * Loads the overlay's two widget handles from the template's JSON and remaps them when the
 * template is cloned.
 */
#include "core/ui/panels/overlay/ad_loading_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

void AdLoadingViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    // The base reads its own properties too; this override does not replace them.
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "symbol", Symbol, ctx);
    ReadRef(props, "turnOffButton", TurnOffButton, ctx);
}

void AdLoadingViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    // A handle left out here would miss the clone map's remapping.
    map.Remap(Symbol);
    map.Remap(TurnOffButton);
}

void RegisterAdLoadingViewHost() {
    engine::ComponentRegistry::Instance().Register<AdLoadingViewHost>("AdLoadingViewHost");
}

}  // namespace game
