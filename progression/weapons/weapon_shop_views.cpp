/*
 * Ties the shop and unlock panels to the panel system: it fills in their factories and host
 * registration, opens the unlock pop-up with the gun id as its body, and closes the showcase with
 * the shop.
 */
#include "progression/weapons/weapon_shop_views.h"

#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

void WeaponShopView::OnHide(PanelCallback callback) {
    // Sampled before the base hide, which may change it; hiding a panel that was not shown leaves
    // the showcase alone.
    const bool wasShown = IsShown();
    BasicPanelView::OnHide(std::move(callback));
    if (wasShown) WeaponShowcase::Instance().Close();
}

void ShowWeaponUnlock(int gunId) {
    PanelService::Instance().ShowPanelWithBody(WeaponUnlockView::kTypeName, UiNotification::WeaponUnlockInit,
                                               BodyValue(gunId));
}

void InstallWeaponPanels() {
    SetPanelClasses(WeaponShopView::kTypeName, &MakePanel<WeaponShopView>, &RegisterWeaponShopViewHost);
    SetPanelClasses(WeaponUnlockView::kTypeName, &MakePanel<WeaponUnlockView>, &RegisterWeaponUnlockViewHost);
}

}  // namespace game
