// core/ui/panels/shop/weapon_shop_view.h: the weapons panel ("WeaponShopView.ui_window_weaponshopview", UI
// layer 50).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/weapon_shop_mediator.h"
#include "core/ui/panels/shop/weapon_shop_view_host.h"

namespace game {

// The base template receives the host and mediator types, so all this class adds is a type name
// and the constructor supplying its configuration.
class WeaponShopView final : public BasicPanelView<WeaponShopViewHost, WeaponShopMediator> {
public:
    static constexpr const char* kTypeName = "WeaponShopView";
    WeaponShopView();
};

}  // namespace game
