/*
 * Gives the panel table LevelMapView's factory and its host's registration function.
 */
#include "meta/map/level_map_view.h"

#include "core/ui/panel_registry.h"

namespace game {

void InstallLevelMapPanel() {
    SetPanelClasses(LevelMapView::kTypeName, &MakePanel<LevelMapView>, &RegisterLevelMapViewHost);
}

}  // namespace game
