/*
 * Sets up the get stamina mediator with StaminaExchangeInit as its single notification.
 */
#include "core/ui/panels/rewards/stamina_exchange_mediator.h"

#include <string>

namespace game {

StaminaExchangeMediator::StaminaExchangeMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::StaminaExchangeInit)}) {}

}  // namespace game
