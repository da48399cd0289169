/*
 * Registers the claim reward host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/box_reward_claim_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterBoxRewardClaimViewHost() {
    engine::ComponentRegistry::Instance().Register<BoxRewardClaimViewHost>("BoxRewardClaimViewHost");
}

}  // namespace game
