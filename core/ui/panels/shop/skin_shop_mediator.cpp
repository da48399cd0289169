/*
 * Sets up the skins mediator with SkinShopInit as its single notification.
 */
#include "core/ui/panels/shop/skin_shop_mediator.h"

#include <string>

namespace game {

SkinShopMediator::SkinShopMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::SkinShopInit)}) {}

}  // namespace game
