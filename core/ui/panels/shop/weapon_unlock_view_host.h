// core/ui/panels/shop/weapon_unlock_view_host.h: the widgets of the new gun! panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class WeaponUnlockViewHost final : public engine::ComponentBase<WeaponUnlockViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "WeaponUnlockViewHost"; }
};

}  // namespace game
