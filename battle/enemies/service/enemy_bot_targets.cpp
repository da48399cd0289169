#include "battle/enemies/service/enemy_bot_targets.h"

#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/enemy_hitbox.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/service/enemy_unit_adapter.h"

namespace game {

namespace {

constexpr float kHeadRadius = 0.12f;
constexpr float kChestRadius = 0.22f;
constexpr float kHeadAboveChest = 0.45f;  // when the unit has no head hitbox
constexpr float kBossPartRadius = 0.4f;
constexpr float kMissileRadius = 0.3f;

// The boss's first living part to shoot apart: the pods, then the gun; the body once all are gone.
glm::vec3 BossAimPoint(const BossEnemyUnit& boss) {
    for (const BossPart* part : {boss.LeftPod.Get(), boss.RightPod.Get(), boss.LowerGun.Get()}) {
        if (part != nullptr && !part->IsDead) return part->GetTransform().Position();
    }
    const engine::Transform* body = boss.MainBody.Get();
    return body != nullptr ? body->Position() : boss.Position();
}

}  // namespace

void EnemyBotTargets::CollectTargets(std::vector<BotTarget>& out) const {
    out.clear();
    for (IPooledEnemy* unit : EnemyService::Instance().LivingEnemies()) {
        if (unit->IsDead() || !unit->Object().ActiveInHierarchy()) continue;
        // A unit still dissolving in is not there yet for the player's eye either.
        if (unit->Dissolve() > 0.5f) continue;
        // Nor is one crouched behind its cover: the bot waits for it to come up.
        if (unit->IsHidingInCover()) continue;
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
    for (IPooledEnemy* unit : EnemyService::Instance().BossUnits()) {
        if (unit->IsDead() || !unit->Object().ActiveInHierarchy()) continue;
        const auto* adapter = dynamic_cast<const EnemyUnitAdapter*>(unit);
        const auto* boss =
            adapter != nullptr ? dynamic_cast<const BossEnemyUnit*>(&adapter->Unit()) : nullptr;
        if (boss == nullptr) continue;
        const glm::vec3 at = BossAimPoint(*boss);
        out.push_back({.id = unit->Object().GetInstanceID(),
                       .kind = BotTargetKind::BossPart,
                       .head = at,
                       .headRadius = kBossPartRadius,
                       .chest = at,
                       .chestRadius = kBossPartRadius});
    }
    // Missiles and rockets in flight; the bot decides which of them matter.
    for (const auto& h : EnemyService::Instance().MissileObjects()) {
        engine::GameObject* go = h.Get();
        if (go == nullptr || !go->ActiveInHierarchy()) continue;
        const BossMissile* missile = go->GetComponent<BossMissile>();
        if (missile == nullptr || missile->HasArrived) continue;
        const glm::vec3 at = go->GetTransform().Position();
        out.push_back({.id = go->GetInstanceID(),
                       .kind = BotTargetKind::Missile,
                       .aimedAt = missile->Target,
                       .head = at,
                       .headRadius = kMissileRadius,
                       .chest = at,
                       .chestRadius = kMissileRadius});
    }
}

}  // namespace game
