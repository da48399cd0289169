/*
 * Sets up the get gold mediator with GoldExchangeInit as its single notification.
 */
#include "core/ui/panels/rewards/gold_exchange_mediator.h"

#include <string>

namespace game {

GoldExchangeMediator::GoldExchangeMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::GoldExchangeInit)}) {}

}  // namespace game
