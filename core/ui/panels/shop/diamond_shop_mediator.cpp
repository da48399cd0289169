/*
 * Sets up the diamond shop mediator with DiamondShopInit as its single notification.
 */
#include "core/ui/panels/shop/diamond_shop_mediator.h"

#include <string>

namespace game {

DiamondShopMediator::DiamondShopMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::DiamondShopInit)}) {}

}  // namespace game
