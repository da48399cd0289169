/*
 * Subscribes to the shared PromoteInit, so one notification can reach both promotion mediators.
 */
#include "core/ui/panels/ads/promote_web_game_mediator.h"

#include <string>

namespace game {

PromoteWebGameMediator::PromoteWebGameMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::PromoteInit)}) {}

}  // namespace game
