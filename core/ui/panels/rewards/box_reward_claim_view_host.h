// core/ui/panels/rewards/box_reward_claim_view_host.h: the widgets of the claim reward panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class BoxRewardClaimViewHost final : public engine::ComponentBase<BoxRewardClaimViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BoxRewardClaimViewHost"; }
};

}  // namespace game
