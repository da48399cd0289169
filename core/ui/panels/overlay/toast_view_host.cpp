/*
 * Fills the toast host's three widget handles from its JSON properties and remaps them when the
 * host is cloned, with the PanelViewHost base step run first both times.
 */
#include "core/ui/panels/overlay/toast_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

void ToastViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "rect", Rect, ctx);
    ReadRef(props, "group", Group, ctx);
    ReadRef(props, "text", Text, ctx);
}

void ToastViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    // A handle added to ReadProperties needs its own Remap line here too.
    map.Remap(Rect);
    map.Remap(Group);
    map.Remap(Text);
}

void RegisterToastViewHost() {
    engine::ComponentRegistry::Instance().Register<ToastViewHost>("ToastViewHost");
}

}  // namespace game
