// core/ui/panels/shop/weapon_unlock_mediator.h: the new gun! panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view WeaponUnlockInit = "WEAPONUNLOCK_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class WeaponUnlockMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "WeaponUnlockMediator";
    explicit WeaponUnlockMediator(IPanelView* view);
};

}  // namespace game
