/*
 * Configures the base panel with layer 50 and top anchoring, taking the mediator's name from that
 * class's own constant.
 */
#include "core/ui/panels/shop/weapon_shop_view.h"

namespace game {

WeaponShopView::WeaponShopView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = WeaponShopMediator::kName,
                      .templatePath = "WeaponShopView.ui_window_weaponshopview",
                      .layer = 50,
                      .anchorTop = true}) {}

}  // namespace game
