/*
 * Configures the more games panel; CreateFromTemplate turns such a path into the view name
 * "ui_window_bonusappview", the part after the last dot.
 */
#include "core/ui/panels/ads/promote_app_view.h"

namespace game {

PromoteAppView::PromoteAppView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = PromoteAppMediator::kName,
                      .templatePath = "BonusAppView.ui_window_bonusappview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
