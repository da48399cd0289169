// core/ui/panels/menu/level_map_view_host.h: the widgets of the level map panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class LevelMapViewHost final : public engine::ComponentBase<LevelMapViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LevelMapViewHost"; }
};

}  // namespace game
