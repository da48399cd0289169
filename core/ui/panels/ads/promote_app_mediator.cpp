/*
 * Subscribes this mediator to PromoteInit, which the play online mediator also hears.
 */
#include "core/ui/panels/ads/promote_app_mediator.h"

#include <string>

namespace game {

PromoteAppMediator::PromoteAppMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::PromoteInit)}) {}

}  // namespace game
