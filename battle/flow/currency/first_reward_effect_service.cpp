/*
 * Sends a single glow through the shared pickup service as a burst of one, and keeps a flag per
 * reward kind.
 */
#include "battle/flow/currency/first_reward_effect_service.h"

#include <utility>

#include "battle/flow/currency/flying_pickup_service.h"

namespace game {

void FirstRewardEffectService::Play(const glm::vec3& start, const glm::vec3& end,
                                    std::function<void()> onComplete) {
    FlyingPickupArgs args;
    args.Start = start;
    args.End = end;
    args.CircleRadius = 4.0f;
    args.MoveDuration = 0.4f;
    args.OnComplete = std::move(onComplete);
    FlyingPickupService::Instance().BurstAround<FlyingFirstRewardEffect>(1, args, true);
}

bool FirstRewardEffectService::IsFirstShow(FirstRewardKind kind) {
    // Inserts false only if the kind is absent; a flag set earlier is left alone and returned.
    return firstShown_.try_emplace(kind, false).first->second;
}

}  // namespace game
