// core/ui/panels/shop/skin_shop_view_host.h: the widgets of the skins panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class SkinShopViewHost final : public engine::ComponentBase<SkinShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SkinShopViewHost"; }
};

}  // namespace game
