/*
 * Joins the continue? panel's host and mediator to their template, on the same layer as the result
 * panel.
 */
#include "core/ui/panels/battle/revive_view.h"

namespace game {

ReviveView::ReviveView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = ReviveMediator::kName,
                      .templatePath = "ContinueView.ui_window_continueview",
                      .layer = 100,
                      .anchorTop = false}) {}

}  // namespace game
