/*
 * Builds the rate us panel's mediator with RateAppInit as its one notification.
 */
#include "core/ui/panels/menu/rate_app_mediator.h"

#include <string>

namespace game {

RateAppMediator::RateAppMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::RateAppInit)}) {}

}  // namespace game
