/*
 * Resolves the title and close button handles from child paths, then remaps the same two after
 * cloning; a handle added here needs both steps.
 */
#include "core/ui/panel_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace game {

void PanelViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadRef(props, "title", title, ctx);
    ReadRef(props, "closeButton", closeButton, ctx);
}

void PanelViewHost::RemapReferences(const engine::CloneMap& map) {
    map.Remap(title);
    map.Remap(closeButton);
}

}  // namespace game
