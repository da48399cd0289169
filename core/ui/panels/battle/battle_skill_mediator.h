// core/ui/panels/battle/battle_skill_mediator.h: the pick a skill panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view BattleSkillShow = "SKILL_VIEW_Kestrune_SHOW";
}  // namespace UiNotification

class BattleSkillMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "BattleSkillMediator";
    explicit BattleSkillMediator(IPanelView* view);
};

}  // namespace game
