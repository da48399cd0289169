/*
 * Sets up the claim reward mediator with BoxRewardClaimInit as its single notification.
 */
#include "core/ui/panels/rewards/box_reward_claim_mediator.h"

#include <string>

namespace game {

BoxRewardClaimMediator::BoxRewardClaimMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::BoxRewardClaimInit)}) {}

}  // namespace game
