/*
 * Gives BasicPanelView the claim reward panel's fixed config; its layer is 90, while the reward
 * box panel, OnlineBoxView, uses 80.
 */
#include "core/ui/panels/rewards/box_reward_claim_view.h"

namespace game {

BoxRewardClaimView::BoxRewardClaimView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = BoxRewardClaimMediator::kName,
                      .templatePath = "BoxRewardTypeView.ui_window_boxrewardtypeview",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
