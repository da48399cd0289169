// core/ui/panels/battle/battle_hud_view_host.h: the widgets of the battle panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class BattleHudViewHost final : public engine::ComponentBase<BattleHudViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleHudViewHost"; }
};

}  // namespace game
