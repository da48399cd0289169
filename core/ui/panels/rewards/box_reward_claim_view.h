// core/ui/panels/rewards/box_reward_claim_view.h: the claim reward panel
// ("BoxRewardTypeView.ui_window_boxrewardtypeview", UI layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/box_reward_claim_mediator.h"
#include "core/ui/panels/rewards/box_reward_claim_view_host.h"

namespace game {

class BoxRewardClaimView final : public BasicPanelView<BoxRewardClaimViewHost, BoxRewardClaimMediator> {
public:
    static constexpr const char* kTypeName = "BoxRewardClaimView";
    BoxRewardClaimView();
};

}  // namespace game
