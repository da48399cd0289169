/*
 * Gives BasicPanelView the get gold panel's fixed config; the template keeps the ConvertCoin name,
 * while typeName is GoldExchangeView.
 */
#include "core/ui/panels/rewards/gold_exchange_view.h"

namespace game {

GoldExchangeView::GoldExchangeView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = GoldExchangeMediator::kName,
                      .templatePath = "ConvertCoinView.ui_window_ConvertCoinView",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
