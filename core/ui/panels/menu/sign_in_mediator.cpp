/*
 * Builds the daily sign-in panel's mediator with SignInInit as its one notification.
 */
#include "core/ui/panels/menu/sign_in_mediator.h"

#include <string>

namespace game {

SignInMediator::SignInMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::SignInInit)}) {}

}  // namespace game
