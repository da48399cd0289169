// core/ui/panels/menu/level_map_view.h: the level map panel ("MainMapLevelView.ui_window_mainmaplevelview",
// UI layer 50).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/level_map_mediator.h"
#include "core/ui/panels/menu/level_map_view_host.h"

namespace game {

class LevelMapView final : public BasicPanelView<LevelMapViewHost, LevelMapMediator> {
public:
    static constexpr const char* kTypeName = "LevelMapView";
    LevelMapView();
};

}  // namespace game
