/*
 * Joins the rate us panel's host and mediator to their template, on layer 110 like the tutorial
 * panel.
 */
#include "core/ui/panels/menu/rate_app_view.h"

namespace game {

RateAppView::RateAppView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = RateAppMediator::kName,
                      .templatePath = "GradeView.ui_window_gradeview",
                      .layer = 110,
                      .anchorTop = false}) {}

}  // namespace game
