// battle/enemies/types/shield_enemy_unit.h: the shield carrier. It walks to its cover facing the player
// behind its shield, fires slower three-shot bursts (0.3 s apart) and drops a loose shield when it dies; the
// shield's colliders are shield hitboxes, so the player's hits on them only leave a hole and a metal sound.
#pragma once

#include "battle/enemies/types/slow_burst.h"
#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"

namespace game {

class ShieldEnemyUnit : public engine::ComponentBase<ShieldEnemyUnit, EnemyUnit> {
public:
    static constexpr const char* kRunState = "FoeDoRun";
    static constexpr const char* kDefendFire = "FoeDefenFire";
    static constexpr const char* kDefendWalk = "FoeDefenWalk";
    static constexpr float kFlashSeconds = 0.2f;

    ShieldEnemyUnit() = default;
    ShieldEnemyUnit(const ShieldEnemyUnit& other);
    [[nodiscard]] const char* TypeName() const override { return "ShieldEnemyUnit"; }

    // Template keys of the rifleman plus "looseShield", "heldShield" and "shieldAnchor".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    void FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                    const std::shared_ptr<std::vector<float>>& spread, int index) override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;
    // Also cancels the slower burst's pending bullets.
    void Teardown() override;

    // Once, when the object is made: the run pose from its start.
    void OnCreated();
    void HoldShield();
    void DropShield();
    void SetAnimBool(std::string_view name, bool value);

    engine::Handle<engine::GameObject> LooseShield;
    engine::Handle<engine::GameObject> HeldShield;
    engine::Handle<engine::Transform> ShieldAnchor;

    [[nodiscard]] int PendingSlowShots() const { return burst_.Pending(); }

private:
    SlowBurst burst_;
    bool created_ = false;
};

class ShieldEnemyMoveState : public EnemyMoveToCoverState {
public:
    void OnEnter(Machine& fsm) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    [[nodiscard]] float WalkBlend() const { return walkBlend_; }
    // The walk blend toward a point: 0 ahead, +-1 at 90 degrees, +-2 behind (negative to the left).
    [[nodiscard]] static float WalkBlendToward(const glm::vec3& forward, const glm::vec3& toTarget);

private:
    void FacePlayer();
    float walkBlend_ = 0.0f;
};

class ShieldEnemyAttackState : public EnemyAttackState {
public:
    static constexpr float kEndAfterFire = 1.5f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
};

class ShieldEnemyDeathState : public EnemyDeathState {
public:
    static constexpr float kShieldAnimSeconds = 1.667f;
    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
};

}  // namespace game
