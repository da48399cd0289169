/*
 * Sets up the reward box mediator with OnlineBoxInit as its single notification.
 */
#include "core/ui/panels/rewards/online_box_mediator.h"

#include <string>

namespace game {

OnlineBoxMediator::OnlineBoxMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::OnlineBoxInit)}) {}

}  // namespace game
