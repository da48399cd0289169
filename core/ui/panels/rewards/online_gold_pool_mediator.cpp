/*
 * Sets up the gold pool mediator with OnlineGoldPoolInit as its single notification.
 */
#include "core/ui/panels/rewards/online_gold_pool_mediator.h"

#include <string>

namespace game {

OnlineGoldPoolMediator::OnlineGoldPoolMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::OnlineGoldPoolInit)}) {}

}  // namespace game
