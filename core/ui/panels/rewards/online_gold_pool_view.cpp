/*
 * Gives BasicPanelView the gold pool panel's fixed config; the template goes by OnlineRevenueView,
 * while typeName is OnlineGoldPoolView.
 */
#include "core/ui/panels/rewards/online_gold_pool_view.h"

namespace game {

OnlineGoldPoolView::OnlineGoldPoolView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = OnlineGoldPoolMediator::kName,
                      .templatePath = "OnlineRevenueView.ui_window_onlinerevenueview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
