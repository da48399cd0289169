// core/ui/panels/shop/try_weapon_mediator.h: the try this gun panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view TryWeaponInit = "TRYUSW_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class TryWeaponMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "TryWeaponMediator";
    explicit TryWeaponMediator(IPanelView* view);
};

}  // namespace game
