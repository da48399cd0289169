/*
 * Fills the pop-ups' widget handles from a panel's JSON properties, redirects them when the panel
 * is cloned, and registers the host types under the same names their TypeName returns.
 */
#include "ads/promote_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

void PromoteViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "tip", tip, ctx);
    ReadRef(props, "promoteButton", promoteButton, ctx);
    ReadRef(props, "promoteLabel", promoteLabel, ctx);
}

// A handle added to ReadProperties needs a Remap here too, or a clone's handle would still refer
// to the source's widget.
void PromoteViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(tip);
    map.Remap(promoteButton);
    map.Remap(promoteLabel);
}

void RegisterPromoteAppViewHost() {
    engine::ComponentRegistry::Instance().Register<PromoteAppViewHost>("PromoteAppViewHost");
}
void RegisterPromoteWebGameViewHost() {
    engine::ComponentRegistry::Instance().Register<PromoteWebGameViewHost>("PromoteWebGameViewHost");
}
void RegisterBannerBackdropViewHost() {
    engine::ComponentRegistry::Instance().Register<BannerBackdropViewHost>("BannerBackdropViewHost");
}

}  // namespace game
