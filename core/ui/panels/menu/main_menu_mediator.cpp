/*
 * Builds the main menu's mediator with MainMenuRefresh, a refresh rather than an init
 * notification.
 */
#include "core/ui/panels/menu/main_menu_mediator.h"

#include <string>

namespace game {

MainMenuMediator::MainMenuMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::MainMenuRefresh)}) {}

}  // namespace game
