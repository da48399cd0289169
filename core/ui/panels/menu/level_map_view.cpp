/*
 * Joins the level map panel's host and mediator to their template, on layer 50 with anchorTop on,
 * as in the main menu.
 */
#include "core/ui/panels/menu/level_map_view.h"

namespace game {

LevelMapView::LevelMapView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = LevelMapMediator::kName,
                      .templatePath = "MainMapLevelView.ui_window_mainmaplevelview",
                      .layer = 50,
                      .anchorTop = true}) {}

}  // namespace game
