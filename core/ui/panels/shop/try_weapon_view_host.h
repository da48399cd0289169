// core/ui/panels/shop/try_weapon_view_host.h: the widgets of the try this gun panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class TryWeaponViewHost final : public engine::ComponentBase<TryWeaponViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TryWeaponViewHost"; }
};

}  // namespace game
