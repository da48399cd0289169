/*
 * Builds the settings panel's mediator with SettingsInit as its one notification.
 */
#include "core/ui/panels/menu/settings_mediator.h"

#include <string>

namespace game {

SettingsMediator::SettingsMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::SettingsInit)}) {}

}  // namespace game
