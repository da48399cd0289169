/*
 * Gives BasicPanelView the reward box panel's fixed config; its BoxRewardView template is distinct
 * from BoxRewardClaimView's BoxRewardTypeView.
 */
#include "core/ui/panels/rewards/online_box_view.h"

namespace game {

OnlineBoxView::OnlineBoxView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = OnlineBoxMediator::kName,
                      .templatePath = "BoxRewardView.ui_window_boxrewardview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
