/*
 * Supplies the base panel's fixed configuration: type and mediator names, template path, layer 80
 * and no top anchoring.
 */
#include "core/ui/panels/shop/try_weapon_view.h"

namespace game {

TryWeaponView::TryWeaponView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = TryWeaponMediator::kName,
                      .templatePath = "TryUseView.ui_window_tryuseview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
