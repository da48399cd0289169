/*
 * Hands the base mediator its name, view and one opening notification.
 */
#include "core/ui/panels/shop/weapon_shop_mediator.h"

#include <string>

namespace game {

WeaponShopMediator::WeaponShopMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::WeaponShopInit)}) {}

}  // namespace game
