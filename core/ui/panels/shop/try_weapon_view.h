// core/ui/panels/shop/try_weapon_view.h: the try this gun panel ("TryUseView.ui_window_tryuseview", UI layer
// 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/try_weapon_mediator.h"
#include "core/ui/panels/shop/try_weapon_view_host.h"

namespace game {

class TryWeaponView final : public BasicPanelView<TryWeaponViewHost, TryWeaponMediator> {
public:
    static constexpr const char* kTypeName = "TryWeaponView";
    TryWeaponView();
};

}  // namespace game
