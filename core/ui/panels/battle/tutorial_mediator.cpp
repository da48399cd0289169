/*
 * Builds the tutorial panel's mediator with TutorialInit as its one notification.
 */
#include "core/ui/panels/battle/tutorial_mediator.h"

#include <string>

namespace game {

TutorialMediator::TutorialMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::TutorialInit)}) {}

}  // namespace game
