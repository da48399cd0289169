// core/ui/panels/shop/skin_shop_mediator.h: the skins panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view SkinShopInit = "SKINSHOP_VIEW_Kestrune_INT";
}  // namespace UiNotification

class SkinShopMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "SkinShopMediator";
    explicit SkinShopMediator(IPanelView* view);
};

}  // namespace game
