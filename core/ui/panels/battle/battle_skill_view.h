// core/ui/panels/battle/battle_skill_view.h: the pick a skill panel ("SkillView.ui_window_skillview", UI
// layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/battle_skill_mediator.h"
#include "core/ui/panels/battle/battle_skill_view_host.h"

namespace game {

class BattleSkillView final : public BasicPanelView<BattleSkillViewHost, BattleSkillMediator> {
public:
    static constexpr const char* kTypeName = "BattleSkillView";
    BattleSkillView();
};

}  // namespace game
