#include "battle/enemies/service/enemy_unit_adapter.h"

#include "battle/enemies/types/tutorial_enemy_unit.h"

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
    if (glm::distance(at, t.Position()) > 1e-4f) t.LookAt(at);
}

bool EnemyUnitAdapter::MayShoot() const {
    const auto* tutorial = dynamic_cast<const TutorialEnemyUnit*>(unit_);
    return tutorial != nullptr && tutorial->MayShoot;
}

void EnemyUnitAdapter::SetMayShoot(bool value) {
    if (auto* tutorial = dynamic_cast<TutorialEnemyUnit*>(unit_)) tutorial->MayShoot = value;
}

}  // namespace game
