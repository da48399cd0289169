/*
 * Configures the battle panel on layer 60 and turns top anchoring on, unlike the promotion, skill
 * and pause panels.
 */
#include "core/ui/panels/battle/battle_hud_view.h"

namespace game {

BattleHudView::BattleHudView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = BattleHudMediator::kName,
                      .templatePath = "BattleView.ui_window_battleview",
                      .layer = 60,
                      .anchorTop = true}) {}

}  // namespace game
