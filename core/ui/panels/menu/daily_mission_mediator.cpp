/*
 * Builds the daily missions panel's mediator with DailyMissionInit as its one notification.
 */
#include "core/ui/panels/menu/daily_mission_mediator.h"

#include <string>

namespace game {

DailyMissionMediator::DailyMissionMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::DailyMissionInit)}) {}

}  // namespace game
