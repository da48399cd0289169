// core/ui/panels/shop/weapon_unlock_view.h: the new gun! panel
// ("WeaponUnlockView.ui_window_weaponunlockview", UI layer 140).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/weapon_unlock_mediator.h"
#include "core/ui/panels/shop/weapon_unlock_view_host.h"

namespace game {

class WeaponUnlockView final : public BasicPanelView<WeaponUnlockViewHost, WeaponUnlockMediator> {
public:
    static constexpr const char* kTypeName = "WeaponUnlockView";
    WeaponUnlockView();
};

}  // namespace game
