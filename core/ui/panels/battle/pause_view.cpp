/*
 * Configures the paused panel on layer 110, a different layer id from the battle panel's 60,
 * without top anchoring.
 */
#include "core/ui/panels/battle/pause_view.h"

namespace game {

PauseView::PauseView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = PauseMediator::kName,
                      .templatePath = "PauseView.ui_window_pauseview",
                      .layer = 110,
                      .anchorTop = false}) {}

}  // namespace game
