/*
 * Subscribes the paused panel's mediator to PauseInit, its one listed notification.
 */
#include "core/ui/panels/battle/pause_mediator.h"

#include <string>

namespace game {

PauseMediator::PauseMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::PauseInit)}) {}

}  // namespace game
