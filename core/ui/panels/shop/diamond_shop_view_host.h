// core/ui/panels/shop/diamond_shop_view_host.h: the widgets of the diamond shop panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class DiamondShopViewHost final : public engine::ComponentBase<DiamondShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DiamondShopViewHost"; }
};

}  // namespace game
