// core/ui/panels/shop/diamond_shop_mediator.h: the diamond shop panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view DiamondShopInit = "NEWSHOP_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class DiamondShopMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "DiamondShopMediator";
    explicit DiamondShopMediator(IPanelView* view);
};

}  // namespace game
