/*
 * Gives BasicPanelView the get stamina panel's fixed config; the template goes by
 * ConvertStrengthView, while typeName is StaminaExchangeView.
 */
#include "core/ui/panels/rewards/stamina_exchange_view.h"

namespace game {

StaminaExchangeView::StaminaExchangeView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = StaminaExchangeMediator::kName,
                      .templatePath = "ConvertStrengthView.ui_window_convertstrengthview",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
