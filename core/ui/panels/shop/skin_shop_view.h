// core/ui/panels/shop/skin_shop_view.h: the skins panel ("SkinShopView.ui_window_skinshopview", UI layer 50).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/skin_shop_mediator.h"
#include "core/ui/panels/shop/skin_shop_view_host.h"

namespace game {

class SkinShopView final : public BasicPanelView<SkinShopViewHost, SkinShopMediator> {
public:
    static constexpr const char* kTypeName = "SkinShopView";
    SkinShopView();
};

}  // namespace game
