/*
 * Picks the missile that overrides other targets and decides when the scope is used, from the
 * arguments alone.
 */
#include "battle/player/bot/bot_boss_targets.h"

#include <glm/glm.hpp>

namespace game {

const BotTarget* UrgentBossTarget(const std::vector<BotTarget>& targets,
                                  const std::optional<glm::vec3>& playerCover) {
    if (!playerCover) return nullptr;
    const BotTarget* best = nullptr;
    float bestDistance = 0.0f;
    for (const BotTarget& t : targets) {
        if (t.kind != BotTargetKind::Missile) continue;
        // This filter measures the missile's aim point, the ranking below its chest: one aimed 0.3
        // from the cover but still 40 away passes, then loses to another at 25.
        if (glm::distance(t.aimedAt, *playerCover) > kBotMissileThreatDistance) continue;
        const float d = glm::distance(t.chest, *playerCover);
        // Ties keep the source's order, so the choice repeats between runs.
        if (best == nullptr || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    // Points into targets, so clearing or refilling that vector invalidates it.
    return best;
}

bool WantsScope(const BotTarget& target, float distance, float sniperRange) {
    return target.kind == BotTargetKind::Soldier && distance > sniperRange;
}

}  // namespace game
