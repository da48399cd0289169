// battle/enemies/service/enemy_bot_targets.h: the living enemy units as the `--autoplay` bot's targets
// (their head hitbox and chest).
#pragma once

#include <vector>

#include "battle/player/bot/bot_target_source.h"

namespace game {

class EnemyBotTargets final : public IBotTargetSource {
public:
    void CollectTargets(std::vector<BotTarget>& out) const override;
};

}  // namespace game
