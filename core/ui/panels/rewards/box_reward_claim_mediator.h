// core/ui/panels/rewards/box_reward_claim_mediator.h: the claim reward panel's mediator and the notifications
// it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view BoxRewardClaimInit = "BOXREWARDTYPE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class BoxRewardClaimMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "BoxRewardClaimMediator";
    explicit BoxRewardClaimMediator(IPanelView* view);
};

}  // namespace game
