/*
 * Gives BasicPanelView the skins panel's fixed config, with the same layer 50 and top anchor as
 * the talents panel.
 */
#include "core/ui/panels/shop/skin_shop_view.h"

namespace game {

SkinShopView::SkinShopView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = SkinShopMediator::kName,
                      .templatePath = "SkinShopView.ui_window_skinshopview",
                      .layer = 50,
                      .anchorTop = true}) {}

}  // namespace game
