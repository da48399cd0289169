// progression/weapons/weapon_shop_views.h: the weapon shop panel ("WeaponShopView.ui_window_weaponshopview",
// UI layer 50, anchored below the unsafe top) and the weapon unlock pop-up
// ("WeaponUnlockView.ui_window_weaponunlockview", UI layer 140), supplied to their rows of the panel table.
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_registry.h"
#include "progression/weapons/weapon_shop_mediator.h"
#include "progression/weapons/weapon_shop_view_host.h"

namespace game {

class WeaponShopView final : public BasicPanelView<WeaponShopViewHost, WeaponShopMediator> {
public:
    static constexpr const char* kTypeName = "WeaponShopView";
    explicit WeaponShopView(PanelConfig config) : BasicPanelView(std::move(config)) {}
    // Every hide closes the showcase (rig hidden, its texture back in the pool).
    void OnHide(PanelCallback callback) override;
};

class WeaponUnlockView final : public BasicPanelView<WeaponUnlockViewHost, WeaponUnlockMediator> {
public:
    static constexpr const char* kTypeName = "WeaponUnlockView";
    explicit WeaponUnlockView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Presents a newly obtained gun in the unlock pop-up: what WeaponShopHooks::showUnlock should do in the game.
void ShowWeaponUnlock(int gunId);

// Points the two panels' rows of the panel table at these classes (before the panels register).
void InstallWeaponPanels();

}  // namespace game
