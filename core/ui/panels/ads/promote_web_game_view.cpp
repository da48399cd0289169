/*
 * Configures the play online panel on layer 80, the same layer id as the more games and skill
 * panels, without top anchoring.
 */
#include "core/ui/panels/ads/promote_web_game_view.h"

namespace game {

PromoteWebGameView::PromoteWebGameView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = PromoteWebGameMediator::kName,
                      .templatePath = "BonusH5View.ui_window_bonush5view",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
