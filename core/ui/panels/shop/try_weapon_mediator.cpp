/*
 * Sets up TryWeaponMediator with TryWeaponInit as its single notification.
 */
#include "core/ui/panels/shop/try_weapon_mediator.h"

#include <string>

namespace game {

TryWeaponMediator::TryWeaponMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::TryWeaponInit)}) {}

}  // namespace game
