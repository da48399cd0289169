/*
 * Fills the level map host's handles from JSON properties, points them at the copies when the
 * panel is cloned, and registers the component under the name "LevelMapViewHost".
 */
#include "meta/map/level_map_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

void LevelMapViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "scroll", scroll, ctx);
    ReadRef(props, "list", list, ctx);
    ReadRef(props, "pageTemplate", pageTemplate, ctx);
    ReadRef(props, "currentMarker", currentMarker, ctx);
    ReadRef(props, "pathOverlay", pathOverlay, ctx);
    ReadRef(props, "startButton", startButton, ctx);
    ReadRef(props, "startLabel", startLabel, ctx);
    ReadRef(props, "costText", costText, ctx);
    ReadRef(props, "costIcon", costIcon, ctx);
}

// Has to cover the same handles as ReadProperties: one left out would make a cloned panel keep
// pointing at the original's widget. The base class remaps its own references first.
void LevelMapViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(scroll);
    map.Remap(list);
    map.Remap(pageTemplate);
    map.Remap(currentMarker);
    map.Remap(pathOverlay);
    map.Remap(startButton);
    map.Remap(startLabel);
    map.Remap(costText);
    map.Remap(costIcon);
}

void RegisterLevelMapViewHost() {
    engine::ComponentRegistry::Instance().Register<LevelMapViewHost>("LevelMapViewHost");
}

}  // namespace game
