/*
 * Configures the base panel with layer 140 and no top anchoring; the names come from the classes'
 * own constants.
 */
#include "core/ui/panels/shop/weapon_unlock_view.h"

namespace game {

WeaponUnlockView::WeaponUnlockView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = WeaponUnlockMediator::kName,
                      .templatePath = "WeaponUnlockView.ui_window_weaponunlockview",
                      .layer = 140,
                      .anchorTop = false}) {}

}  // namespace game
