/*
 * Binds the base mediator to its view and a single opening notification.
 */
#include "core/ui/panels/shop/weapon_unlock_mediator.h"

#include <string>

namespace game {

WeaponUnlockMediator::WeaponUnlockMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::WeaponUnlockInit)}) {}

}  // namespace game
