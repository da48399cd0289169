// battle/enemies/service/pooled_enemy.h: an enemy unit as the enemy service drives it: pooled, initialised,
// placed, walked to cover and torn down. The real unit is wrapped by an adapter the composition root
// installs (EnemyServiceHooks::wrapUnit); tests drive the service with a plain stand-in.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/enemies/enemy_markers.h"
#include "engine/core/game_object.h"
#include "engine/time/timer_queue.h"

namespace game {

class IShotTarget;

// Unit states the service changes to.
enum class ServiceUnitState : int { MoveToCover = 0, Attack = 3, Entrance = 8 };

class IPooledEnemy {
public:
    virtual ~IPooledEnemy() = default;

    [[nodiscard]] virtual engine::GameObject& Object() = 0;
    // The unit's id: its object's instance id in decimal (OverlayHooks::UnitIdOf).
    [[nodiscard]] virtual const std::string& UnitId() const = 0;
    [[nodiscard]] virtual bool IsDead() const = 0;
    [[nodiscard]] virtual EnemyPositionKind PositionKind() const = 0;

    // A fresh battle life: row, position kind (or unit kind for a boss), serial number and HP.
    virtual void Init(int enemyId, int positionKind, int serialNumber, int hp) = 0;
    virtual void SetDissolve(float value) = 0;  // clamped to [0, 1]
    [[nodiscard]] virtual float Dissolve() const = 0;
    virtual void ShowShadow(bool on) = 0;
    virtual void SetNavAgentEnabled(bool on) = 0;  // on: snapped onto the nav mesh
    virtual void SetNavAgentStopped(bool stopped) = 0;
    virtual void AddCoverType(CoverKind kind) = 0;
    virtual void StartPatrol() = 0;
    virtual void ChangeState(ServiceUnitState state) = 0;
    virtual void LookAt(const glm::vec3& point) = 0;
    virtual void SetPatrolLookPoint(EnemyCoverPoint* point) = 0;
    // The unit's timers the service restarts (the unit owns them).
    [[nodiscard]] virtual engine::Timer& MoveWaitTimer() = 0;
    [[nodiscard]] virtual engine::Timer& DissolveTimer() = 0;
    // Cancels everything the unit still has pending (turn timer, bursts) before its object is destroyed.
    virtual void Teardown() = 0;

    [[nodiscard]] virtual bool IsRerouting() const = 0;
    [[nodiscard]] virtual bool IsBeingHealed() const { return false; }
    [[nodiscard]] virtual bool IsMedic() const { return false; }
    [[nodiscard]] virtual bool CanBeHealed() const { return false; }
    virtual void TryTriggerCure() {}
    virtual void MakeInjurable() {}
    // What the player's shots and the bot aim at (head and chest); nullptr when the unit has no hitboxes.
    [[nodiscard]] virtual IShotTarget* ShotTarget() = 0;
};

}  // namespace game
