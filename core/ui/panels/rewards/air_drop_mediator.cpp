/*
 * Sets up the air drop mediator with AirDropInit as its single notification.
 */
#include "core/ui/panels/rewards/air_drop_mediator.h"

#include <string>

namespace game {

AirDropMediator::AirDropMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::AirDropInit)}) {}

}  // namespace game
