/*
 * Joins the daily missions panel's host and mediator to their template, on layer 60 like the main
 * menu but with anchorTop off.
 */
#include "core/ui/panels/menu/daily_mission_view.h"

namespace game {

DailyMissionView::DailyMissionView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = DailyMissionMediator::kName,
                      .templatePath = "DailyMissionView.ui_window_dailymissionView",
                      .layer = 60,
                      .anchorTop = false}) {}

}  // namespace game
