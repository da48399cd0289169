/*
 * Joins the tutorial panel's host and mediator to their template, on layer 110 against the result
 * panel's 100.
 */
#include "core/ui/panels/battle/tutorial_view.h"

namespace game {

TutorialView::TutorialView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = TutorialMediator::kName,
                      .templatePath = "GuidanceView.ui_window_guidanceview",
                      .layer = 110,
                      .anchorTop = false}) {}

}  // namespace game
