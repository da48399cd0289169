#include "battle/enemies/service/enemy_bot_targets.h"

#include "battle/enemies/enemy_hitbox.h"
#include "battle/enemies/service/enemy_service.h"

namespace game {

namespace {

constexpr float kHeadRadius = 0.12f;
constexpr float kChestRadius = 0.22f;
constexpr float kHeadAboveChest = 0.45f;  // when the unit has no head hitbox

}  // namespace

void EnemyBotTargets::CollectTargets(std::vector<BotTarget>& out) const {
    out.clear();
    for (IPooledEnemy* unit : EnemyService::Instance().LivingEnemies()) {
        if (unit->IsDead() || !unit->Object().ActiveInHierarchy()) continue;
        // A unit still dissolving in is not there yet for the player's eye either.
        if (unit->Dissolve() > 0.5f) continue;
        const IShotTarget* target = unit->ShotTarget();
        const engine::Transform* chest = target != nullptr ? target->Chest() : nullptr;
        const glm::vec3 chestAt = chest != nullptr
                                      ? chest->Position()
                                      : unit->Object().GetTransform().Position() + glm::vec3(0, 1.2f, 0);
        const EnemyHitbox* head = target != nullptr ? target->HeadHitbox() : nullptr;
        const glm::vec3 headAt =
            head != nullptr ? head->GetTransform().Position() : chestAt + glm::vec3(0, kHeadAboveChest, 0);
        out.push_back({.id = unit->Object().GetInstanceID(),
                       .head = headAt,
                       .headRadius = kHeadRadius,
                       .chest = chestAt,
                       .chestRadius = kChestRadius});
    }
}

}  // namespace game
