/*
 * Builds the result panel's mediator with ResultInit as its one notification.
 */
#include "core/ui/panels/battle/result_mediator.h"

#include <string>

namespace game {

ResultMediator::ResultMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::ResultInit)}) {}

}  // namespace game
