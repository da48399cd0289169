/*
 * Gives BasicPanelView the talents panel's fixed config; it sets anchorTop to true, where the
 * reward panels set it to false.
 */
#include "core/ui/panels/shop/attribute_upgrade_view.h"

namespace game {

AttributeUpgradeView::AttributeUpgradeView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = AttributeUpgradeMediator::kName,
                      .templatePath = "AttributeView.ui_window_attributeview",
                      .layer = 50,
                      .anchorTop = true}) {}

}  // namespace game
