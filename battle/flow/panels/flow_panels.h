// battle/flow/panels/flow_panels.h: the battle's pause, revive and result panels. The composition root
// points their rows of the panel table at the real classes before the panels register.
//   game::InstallBattleFlowPanels();
#pragma once

namespace game {

void InstallBattleFlowPanels();

}  // namespace game
