/*
 * Wraps an object's EnemyUnit for the service and holds the calls that need a guard before they
 * reach the unit.
 */
#include "battle/enemies/service/enemy_unit_adapter.h"

namespace game {

std::unique_ptr<IPooledEnemy> EnemyUnitAdapter::Wrap(engine::GameObject& object, IEnemyUnitHost& host) {
    EnemyUnit* unit = object.GetComponent<EnemyUnit>();
    if (unit == nullptr) return nullptr;
    unit->AttachHost(host);
    return std::make_unique<EnemyUnitAdapter>(*unit);
}

void EnemyUnitAdapter::SetNavAgentEnabled(bool on) {
    if (engine::NavAgent* agent = unit_->NavAgent.Get()) agent->SetEnabled(on);
}

void EnemyUnitAdapter::SetNavAgentStopped(bool stopped) {
    if (engine::NavAgent* agent = unit_->NavAgent.Get()) agent->isStopped = stopped;
}

void EnemyUnitAdapter::LookAt(const glm::vec3& point) {
    engine::Transform& t = unit_->GetTransform();
    const glm::vec3 at = unit_->AtOwnHeight(point);
    // A point that falls on the unit itself gives no direction to face, so the old rotation stays.
    if (glm::distance(at, t.Position()) > 1e-4f) t.LookAt(at);
}

}  // namespace game
