// battle/enemies/service/enemy_unit_adapter.h: the enemy service's view (IPooledEnemy) of an EnemyUnit.
#pragma once

#include <memory>

#include "battle/enemies/service/pooled_enemy.h"
#include "battle/enemies/unit/enemy_unit.h"

namespace game {

// Forwards the service's calls to one EnemyUnit and keeps no state beyond the pointer, so the
// adapter and the unit cannot disagree. The unit must outlive its adapter, as no call checks the
// pointer. Callers that need more than the interface offers cast to this class and take Unit().
class EnemyUnitAdapter final : public IPooledEnemy {
public:
    explicit EnemyUnitAdapter(EnemyUnit& unit) : unit_(&unit) {}

    // The adapter of the unit on a new unit object, attached to host; nullptr without an EnemyUnit.
    [[nodiscard]] static std::unique_ptr<IPooledEnemy> Wrap(engine::GameObject& object, IEnemyUnitHost& host);

    // Hands out a changeable unit even from a const adapter: the const covers the pointer and not
    // the unit behind it.
    [[nodiscard]] EnemyUnit& Unit() const { return *unit_; }
    [[nodiscard]] engine::GameObject& Object() override { return unit_->GetGameObject(); }
    [[nodiscard]] const std::string& UnitId() const override { return unit_->GetUnitId(); }
    [[nodiscard]] bool IsDead() const override { return unit_->IsDead(); }
    [[nodiscard]] EnemyPositionKind PositionKind() const override { return unit_->PositionKind; }
    // The position kind arrives as a plain int and is cast without a range check, so the caller
    // must pass a number that the unit understands.
    void Init(int enemyId, int positionKind, int serialNumber, int hp) override {
        unit_->Init(enemyId, static_cast<EnemyPositionKind>(positionKind), serialNumber, hp);
    }
    void SetDissolve(float value) override { unit_->SetDissolve(value); }
    [[nodiscard]] float Dissolve() const override { return unit_->Dissolve; }
    void ShowShadow(bool on) override { unit_->ShowShadow(on); }
    void SetNavAgentEnabled(bool on) override;
    void SetNavAgentStopped(bool stopped) override;
    void AddCoverType(CoverKind kind) override { unit_->AddCoverType(kind); }
    void StartPatrol() override { unit_->StartPatrol(); }
    // States are matched by number and not by name: Attack is 3 and becomes the EnemyStateKind
    // with value 3. Renumbering either enum alone would send units into the wrong state.
    void ChangeState(ServiceUnitState state) override {
        unit_->ChangeState(static_cast<EnemyStateKind>(static_cast<int>(state)));
    }
    void LookAt(const glm::vec3& point) override;
    void SetPatrolLookPoint(EnemyCoverPoint* point) override { unit_->PatrolLookPoint = point; }
    [[nodiscard]] engine::Timer& MoveWaitTimer() override { return unit_->MoveWaitTimer; }
    [[nodiscard]] engine::Timer& DissolveTimer() override { return unit_->DissolveTimer; }
    void Teardown() override { unit_->Teardown(); }
    [[nodiscard]] bool IsRerouting() const override { return unit_->IsRerouting; }
    [[nodiscard]] bool IsBeingHealed() const override { return unit_->GetIsBeingHealed(); }
    [[nodiscard]] bool CanBeHealed() const override { return unit_->CanBeHealed(); }
    void MakeInjurable() override { unit_->MakeInjurable(); }
    // The unit is its own shot target, so this is never null here and stays valid as long as the
    // unit does.
    [[nodiscard]] IShotTarget* ShotTarget() override { return unit_; }

private:
    EnemyUnit* unit_;  // not owned: lives on the object the service's pool keeps
};

}  // namespace game
