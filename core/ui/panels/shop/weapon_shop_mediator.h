// core/ui/panels/shop/weapon_shop_mediator.h: the weapons panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view WeaponShopInit = "WEAPONSHOP_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class WeaponShopMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "WeaponShopMediator";
    explicit WeaponShopMediator(IPanelView* view);
};

}  // namespace game
