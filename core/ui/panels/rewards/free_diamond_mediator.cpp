/*
 * Sets up the free diamonds mediator with FreeDiamondInit as its single notification.
 */
#include "core/ui/panels/rewards/free_diamond_mediator.h"

#include <string>

namespace game {

FreeDiamondMediator::FreeDiamondMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::FreeDiamondInit)}) {}

}  // namespace game
