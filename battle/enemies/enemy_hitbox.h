// battle/enemies/enemy_hitbox.h: a collider part of an enemy that the player's shots resolve against, and
// the calls the player's shots make into the enemy side. The enemy units, their service and the boss
// missiles implement these interfaces; until they exist the game has none and every probe finds no owner.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "battle/enemies/enemy_markers.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class EnemyHitbox;

// One enemy as the player's shots see it.
class IShotTarget {
public:
    virtual ~IShotTarget() = default;
    virtual void HurtNormal(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                            BodyPartKind part) = 0;
    virtual void HurtKillShot(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                              BodyPartKind part, engine::Transform* hitbox) = 0;
    [[nodiscard]] virtual bool WouldDie(double attack, bool crit) const = 0;
    virtual void AddDeathHit() = 0;  // counts only once the enemy is dead
    [[nodiscard]] virtual bool IsDeathShotsDone() const = 0;
    [[nodiscard]] virtual bool IsDead() const = 0;
    [[nodiscard]] virtual engine::Transform* Chest() const = 0;
    [[nodiscard]] virtual EnemyHitbox* HeadHitbox() const = 0;
    bool killShot = false;  // the last shot on it was the final kill in bullet time
};

// A boss missile the player can shoot down.
class IShootableMissile {
public:
    virtual ~IShootableMissile() = default;
    virtual void ExplodeNow() = 0;
};

// The enemy service as the player's shots see it.
class IEnemySide {
public:
    virtual ~IEnemySide() = default;
    [[nodiscard]] virtual int GetWaveCount() const = 0;
    [[nodiscard]] virtual int GetKillCount() const = 0;
    virtual void OnPlayerFirstShot() = 0;
    [[nodiscard]] virtual float GetKillPercent() const = 0;
};

// The game's stand-in while enemies do not exist: no waves, no kills.
class NoEnemySide final : public IEnemySide {
public:
    [[nodiscard]] int GetWaveCount() const override { return 0; }
    [[nodiscard]] int GetKillCount() const override { return 0; }
    void OnPlayerFirstShot() override {}
    [[nodiscard]] float GetKillPercent() const override { return 0.0f; }
};

class EnemyHitbox final : public engine::ComponentBase<EnemyHitbox, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "EnemyHitbox"; }

    IShotTarget* owner = nullptr;            // not owned: the owner clears it before it goes
    bool isHead = false;                     // head shots
    bool isShield = false;                   // armour: a metal sound and a hole, no damage
    bool isMissile = false;                  // a boss missile's body
    IShootableMissile* missile = nullptr;    // not owned, with isMissile
    BodyPartKind part = BodyPartKind::None;  // passed to the unit's Hurt; the boss routes damage by it

    // Keys: "head", "shield", "missile" (bools), "part" (-1..4). The owner is set by code.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

// Registers EnemyHitbox (safe to call twice).
void RegisterEnemyHitboxComponent();

}  // namespace game
