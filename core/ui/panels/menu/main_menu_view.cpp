/*
 * Joins the main menu's host and mediator to their template, on layer 60 with anchorTop on.
 */
#include "core/ui/panels/menu/main_menu_view.h"

namespace game {

MainMenuView::MainMenuView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = MainMenuMediator::kName,
                      .templatePath = "Main.ui_window_mainview",
                      .layer = 60,
                      .anchorTop = true}) {}

}  // namespace game
