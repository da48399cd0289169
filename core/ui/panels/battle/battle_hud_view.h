// core/ui/panels/battle/battle_hud_view.h: the battle panel ("BattleView.ui_window_battleview", UI layer 60).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/battle_hud_mediator.h"
#include "core/ui/panels/battle/battle_hud_view_host.h"

namespace game {

class BattleHudView final : public BasicPanelView<BattleHudViewHost, BattleHudMediator> {
public:
    static constexpr const char* kTypeName = "BattleHudView";
    BattleHudView();
};

}  // namespace game
