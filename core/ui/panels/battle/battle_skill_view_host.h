// core/ui/panels/battle/battle_skill_view_host.h: the widgets of the pick a skill panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class BattleSkillViewHost final : public engine::ComponentBase<BattleSkillViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleSkillViewHost"; }
};

}  // namespace game
