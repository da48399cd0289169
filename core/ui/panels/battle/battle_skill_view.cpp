/*
 * Configures the skill panel on layer 80; its template path is relative, and CreateFromTemplate
 * adds the asset prefix and ".prefab".
 */
#include "core/ui/panels/battle/battle_skill_view.h"

namespace game {

BattleSkillView::BattleSkillView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = BattleSkillMediator::kName,
                      .templatePath = "SkillView.ui_window_skillview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
