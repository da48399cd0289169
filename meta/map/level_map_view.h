// meta/map/level_map_view.h: the level map panel ("MainMapLevelView.ui_window_mainmaplevelview", UI layer 50)
// in the middle of the main menu.
#pragma once

#include "core/ui/basic_panel_view.h"
#include "meta/map/level_map_mediator.h"
#include "meta/map/level_map_view_host.h"

namespace game {

class LevelMapView final : public BasicPanelView<LevelMapViewHost, LevelMapMediator> {
public:
    static constexpr const char* kTypeName = "LevelMapView";
    explicit LevelMapView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Points the level map's row of the panel table at these classes (before the panels register).
void InstallLevelMapPanel();

}  // namespace game
