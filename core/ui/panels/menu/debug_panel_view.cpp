/*
 * Joins the developer panel's host and mediator to their template, on layer 130, which the
 * ad-loading overlay also uses.
 */
#include "core/ui/panels/menu/debug_panel_view.h"

namespace game {

DebugPanelView::DebugPanelView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = DebugPanelMediator::kName,
                      .templatePath = "GMView.ui_window_GMView",
                      .layer = 130,
                      .anchorTop = false}) {}

}  // namespace game
