/*
 * Subscribes the skill panel's mediator to BattleSkillShow, its one listed notification.
 */
#include "core/ui/panels/battle/battle_skill_mediator.h"

#include <string>

namespace game {

BattleSkillMediator::BattleSkillMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::BattleSkillShow)}) {}

}  // namespace game
