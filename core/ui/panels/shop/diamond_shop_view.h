// core/ui/panels/shop/diamond_shop_view.h: the diamond shop panel ("NewShopView.ui_window_newnewshopview", UI
// layer 110).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/diamond_shop_mediator.h"
#include "core/ui/panels/shop/diamond_shop_view_host.h"

namespace game {

class DiamondShopView final : public BasicPanelView<DiamondShopViewHost, DiamondShopMediator> {
public:
    static constexpr const char* kTypeName = "DiamondShopView";
    DiamondShopView();
};

}  // namespace game
