/*
 * Gives BasicPanelView the diamond shop panel's fixed config: anchored to the top like the talents
 * panel, but on layer 110 instead of 50.
 */
#include "core/ui/panels/shop/diamond_shop_view.h"

namespace game {

DiamondShopView::DiamondShopView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = DiamondShopMediator::kName,
                      .templatePath = "NewShopView.ui_window_newnewshopview",
                      .layer = 110,
                      .anchorTop = true}) {}

}  // namespace game
