/*
 * Joins the result panel's host and mediator types to their template, on layer 100 with anchorTop
 * off.
 */
#include "core/ui/panels/battle/result_view.h"

namespace game {

ResultView::ResultView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = ResultMediator::kName,
                      .templatePath = "ResultView.ui_window_resultview",
                      .layer = 100,
                      .anchorTop = false}) {}

}  // namespace game
