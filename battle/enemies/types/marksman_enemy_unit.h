// battle/enemies/types/marksman_enemy_unit.h: the marksman. Its attack first sweeps a visible laser sight a
// little to one side, to the other and back onto the player (6 degrees a second), and only then runs the
// warning-and-fire countdown for one aimed bullet that never misses its line: the player's cover stops it
// unless the player is out of cover at the shot.
#pragma once

#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "engine/render/line_renderer.h"

namespace game {

class MarksmanEnemyUnit : public engine::ComponentBase<MarksmanEnemyUnit, EnemyUnit> {
public:
    MarksmanEnemyUnit() = default;
    MarksmanEnemyUnit(const MarksmanEnemyUnit& other);
    [[nodiscard]] const char* TypeName() const override { return "MarksmanEnemyUnit"; }

    // Template keys of the rifleman plus "laserOrigin" and "laserLine".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void ReactToHit() override;
    // One aimed bullet, no hit roll.
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    void FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                    const std::shared_ptr<std::vector<float>>& spread, int index) override;
    void DamagePlayer() override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;

    void ShowLaser(bool show);
    [[nodiscard]] bool IsLaserShown() const;

    engine::Handle<engine::Transform> LaserOrigin;
    engine::Handle<engine::LineRenderer> LaserLine;
};

class MarksmanEnemyAttackState : public EnemyAttackState {
public:
    static constexpr float kSweepAmplitude = 5.0f;  // degrees
    static constexpr float kSweepSpeed = 6.0f;      // degrees a second
    static constexpr float kReferenceAngle = 45.0f;
    static constexpr float kLaserHeight = 0.96f;
    static constexpr float kLaserRange = 5000.0f;
    static constexpr float kEndAfterFire = 0.5f;

    void OnEnterOwner(EnemyUnit& owner) override;
    void OnUpdate(Machine& fsm, float dt, float realDt) override;
    // The aim blend of a marksman facing `forward` toward a target along `toTarget`: 1 level with it, 0 at 45
    // degrees, -3 facing away.
    [[nodiscard]] static float AimFor(const glm::vec3& forward, const glm::vec3& toTarget);

    [[nodiscard]] int SweepStage() const { return stage_; }
    [[nodiscard]] float SweepYaw() const { return yaw_; }
    [[nodiscard]] float Aim() const { return aim_; }
    [[nodiscard]] bool Shot() const { return shot_; }

private:
    void UpdateLaser(float dt);
    void SweepStep(float dt);
    void MoveSweep(float direction, float dt, float end);

    bool shot_ = false;
    bool aiming_ = false;
    int stage_ = 0;
    glm::vec3 baseDirection_{0.0f, 0.0f, 1.0f};
    float yaw_ = 0.0f;
    float aim_ = 0.0f;
    bool warningShown_ = false;
};

}  // namespace game
