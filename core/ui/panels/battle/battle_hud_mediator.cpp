/*
 * Subscribes the battle panel's mediator to BattleHudInit, copied into an owned string.
 */
#include "core/ui/panels/battle/battle_hud_mediator.h"

#include <string>

namespace game {

BattleHudMediator::BattleHudMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::BattleHudInit)}) {}

}  // namespace game
