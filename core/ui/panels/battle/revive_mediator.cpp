/*
 * Builds the continue? panel's mediator with ReviveInit as its one notification.
 */
#include "core/ui/panels/battle/revive_mediator.h"

#include <string>

namespace game {

ReviveMediator::ReviveMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::ReviveInit)}) {}

}  // namespace game
