// battle/player/bot/bot_boss_targets.h: the boss fight as the `--autoplay` bot plays it. A missile or rocket
// flying at the player's cover point comes before everything else (the one nearest the player first); the
// helicopter's parts are shot in the order the target source lists them. Neither is worth the scope: the
// parts are big enough for the rifle's stream at any range the scenes have, and a missile is hit only by
// following it, which the scope's one shot per release cannot. Moving cover on the missile warning is the
// bot's cover hint, which the HUD raises.
//   if (const BotTarget* urgent = UrgentBossTarget(targets, playerCover)) aimAt(*urgent);
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/player/bot/bot_target_source.h"

namespace game {

// Within this of the player's cover point, a missile's aim point means the player (the missile's own test
// is 0.1; the slack keeps float noise out).
inline constexpr float kBotMissileThreatDistance = 0.5f;

// The missile to shoot down first, or nullptr: of those aimed at playerCover, the nearest to it. Without a
// cover point nothing is urgent (the player is between points and no missile can hurt it).
[[nodiscard]] const BotTarget* UrgentBossTarget(const std::vector<BotTarget>& targets,
                                                const std::optional<glm::vec3>& playerCover);

// Whether the bot takes the sniper for this target at this distance.
[[nodiscard]] bool WantsScope(const BotTarget& target, float distance, float sniperRange);

}  // namespace game
