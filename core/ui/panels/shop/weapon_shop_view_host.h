// core/ui/panels/shop/weapon_shop_view_host.h: the widgets of the weapons panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class WeaponShopViewHost final : public engine::ComponentBase<WeaponShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "WeaponShopViewHost"; }
};

}  // namespace game
