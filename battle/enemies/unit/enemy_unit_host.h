// battle/enemies/unit/enemy_unit_host.h: what an enemy unit, its states and its projectiles ask of the
// battle around them. The enemy service implements IEnemyUnitHost and hands out the player's side and the
// other battle services through it; tests implement it with a small fixture. Every member but the three
// accessors has a safe default (nothing, none, false), so a fixture overrides only what it watches.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "battle/enemies/enemy_markers.h"
#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/scene/overlays/enemy_attack_kind.h"
#include "core/data/config_rows.h"
#include "core/framework/body_value.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

class EnemyUnit;
class FsmManager;
class PlayerCoverPoint;

// The player as the enemies see it.
class IEnemyPlayerSide {
public:
    virtual ~IEnemyPlayerSide() = default;
    // The transform enemies aim at, or nullptr before the player is built.
    [[nodiscard]] virtual engine::Transform* GetHitPoint() { return nullptr; }
    // True when the damage was taken (false: invincible, dead, no battle running, or covered).
    virtual bool TakeDamage(int /*attack*/, std::string_view /*enemyId*/, bool /*crackScreen*/,
                            bool /*ignoreCover*/) {
        return false;
    }
    virtual void AddCoverThreat(PlayerCoverPoint& /*point*/, EnemyUnit& /*unit*/) {}
    virtual void RemoveCoverThreat(PlayerCoverPoint& /*point*/, EnemyUnit& /*unit*/) {}
    // Out of cover: firing, standing up or aiming.
    [[nodiscard]] virtual bool IsExposed() { return false; }
    [[nodiscard]] virtual bool IsSniperGun() { return false; }
    [[nodiscard]] virtual bool HasEnemyInSights() { return false; }
    // The player unit's position; the origin before it is built.
    [[nodiscard]] virtual glm::vec3 Position() { return glm::vec3(0.0f); }
    [[nodiscard]] virtual PlayerCoverPoint* CurrentCoverPoint() { return nullptr; }
    // The muzzle of the player's current gun; the player's position without a gun.
    [[nodiscard]] virtual glm::vec3 GunMuzzle() { return Position(); }
    // A bomb is on its way to this cover point: the point is marked and the urgent change-cover tip goes up.
    virtual void OnGrenadeThreat(PlayerCoverPoint& /*point*/) {}
    // The urgent change-cover tip: a missile volley is aimed at this point.
    virtual void OnBossMissileThreat(PlayerCoverPoint& /*point*/) {}
};

// The battle's other services, as the enemies call them. EnemyBattleServices forwards to the real ones.
class IEnemyBattleServices {
public:
    virtual ~IEnemyBattleServices() = default;
    // Overlays.
    virtual void ShowDamageNumber(int /*value*/, const glm::vec3& /*position*/, bool /*isHead*/,
                                  bool /*isCrit*/) {}
    virtual void ShowEnemyBar(engine::Transform& /*anchor*/, int /*current*/, int /*maximum*/) {}
    virtual void RecycleEnemyBar(engine::Transform& /*anchor*/) {}
    virtual void ShowAttackWarning(engine::Transform& /*anchor*/, float /*seconds*/,
                                   EnemyAttackKind /*kind*/) {}
    virtual void RecycleAttackWarning(engine::Transform& /*anchor*/) {}
    virtual void RecycleOffscreenIndicator(std::string_view /*unitId*/) {}
    // The grenade warning over a thrower now follows its bomb.
    virtual void HandOverBombWarning(engine::Transform& /*enemyAnchor*/, engine::Transform& /*bomb*/) {}
    // Adaptive difficulty: the HP and fire factors and the hit rate of the current mode.
    [[nodiscard]] virtual float HpFactor() { return 1.0f; }
    [[nodiscard]] virtual float FireFactor() { return 1.0f; }
    [[nodiscard]] virtual float AdjustHitRate(float rate) { return rate; }
    [[nodiscard]] virtual int DampCoverType(std::span<const CoverKind> /*history*/,
                                            std::span<const int> /*shotIntervals*/, int kind) {
        return kind;
    }
    [[nodiscard]] virtual bool ShouldDropCover(std::span<const CoverKind> /*history*/,
                                               std::span<const int> /*shotIntervals*/) {
        return false;
    }
    // Remote switches.
    [[nodiscard]] virtual float GetEnemyRunMin() { return 0.1f; }
    [[nodiscard]] virtual float GetEnemyRunMax() { return 0.2f; }
    [[nodiscard]] virtual bool IsBloodOpen() { return false; }  // true: no blood
    // The selected level.
    [[nodiscard]] virtual float GetAttackFactor() { return 1.0f; }
    [[nodiscard]] virtual float AttackToObstacleRate() { return 1.0f; }
    [[nodiscard]] virtual double GetWaveReward() { return 0.0; }
    [[nodiscard]] virtual double GetHeadshotBonus() { return 0.0; }
    [[nodiscard]] virtual float GetSkinDodge() { return 0.0f; }
    virtual void AddDamage(int /*enemyId*/, int /*damage*/) {}
    // Sounds, haptics, named timers, camera, notifications.
    virtual void PlaySound(std::string_view /*name*/) {}
    virtual void StopSound(std::string_view /*name*/) {}
    virtual void MediumImpactFor(int /*milliseconds*/) {}
    virtual void AddNamedTimer(std::string_view /*name*/, float /*seconds*/,
                               std::function<void()> /*action*/) {}
    virtual void ExplosionShake() {}
    virtual void Notify(std::string_view /*name*/, const BodyValue& /*body*/) {}
    // Scene: patrol look points and cover damage.
    [[nodiscard]] virtual EnemyCoverPoint* GetNearestPatrolHidePoint(EnemyPositionKind /*kind*/,
                                                                     const glm::vec3& /*position*/) {
        return nullptr;
    }
    virtual void HitObstacle(std::string_view /*id*/, float /*damage*/) {}
    // The id (collider instance id as decimal text) of the current area's obstacle nearest to point; "" with
    // none.
    [[nodiscard]] virtual std::string NearestObstacleId(const glm::vec3& /*point*/) { return {}; }
    // The battle's scaled clock in seconds: shot intervals do not count pauses or ads.
    [[nodiscard]] virtual double BattleSeconds() { return 0.0; }
    // Named timers, sounds and the boss's overlays.
    virtual void CancelNamedTimer(std::string_view /*name*/) {}
    virtual void PlayNamedOneShot(std::string_view /*name*/) {}
    virtual void ShowWeakPoint(engine::Transform& /*anchor*/) {}
    virtual void RecycleWeakPoint(engine::Transform& /*anchor*/) {}
    virtual void ShowBossHiddenTip(engine::Transform& /*anchor*/) {}
    virtual void RecycleBossHiddenTip(engine::Transform& /*anchor*/) {}
    virtual void ShowMissileTip(engine::Transform& /*missile*/, float /*seconds*/) {}
    virtual void RecycleMissileTip(engine::Transform& /*missile*/) {}
    // The ids of the current area's obstacles closer than radius to point, in the area's map order.
    [[nodiscard]] virtual std::vector<std::string> ObstacleIdsWithin(const glm::vec3& /*point*/,
                                                                     float /*radius*/) {
        return {};
    }
};

// The enemy service as its units, their states and projectiles see it.
class IEnemyUnitHost {
public:
    virtual ~IEnemyUnitHost() = default;

    [[nodiscard]] virtual IEnemyPlayerSide& Player() = 0;
    [[nodiscard]] virtual IEnemyBattleServices& Services() = 0;
    // The manager the units' machines go in (the game's: GameBootstrap::EnemyFsmManager()).
    [[nodiscard]] virtual FsmManager* EnemyFsmManager() = 0;

    // Table rows and shared settings.
    [[nodiscard]] virtual EnemyConfigRow GetEnemyConfig(int /*enemyId*/) { return {}; }
    // The run-away rate (percent) of a cover kind: 30 Open, 40 for the others.
    [[nodiscard]] virtual float GetRunAwayRate(CoverKind kind) {
        return kind == CoverKind::Open ? 30.0f : 40.0f;
    }

    // Pooled objects, each returned active and playing (nullptr when the pool has no template).
    [[nodiscard]] virtual EnemyBullet* GetBullet() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetHitBloodEffect() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetHeadBloodEffect() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetBigBloodEffect() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetHealEffect() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetObstacleHitEffect() { return nullptr; }
    // Recyclers: deactivate the object if it is active.
    virtual void RecycleBullet(EnemyBullet& bullet) { Deactivate(bullet.GetGameObject()); }
    virtual void RecycleGrenade(ThrownBomb& bomb) { Deactivate(bomb.GetGameObject()); }
    virtual void RecycleHitEffect(engine::GameObject& effect) { Deactivate(effect); }

    // Kills and combos.
    virtual void OnEnemyDeath(EnemyUnit& /*unit*/) {}
    virtual void PlayKillCombo(bool /*isHead*/) {}
    virtual void AddHeadKill() {}
    virtual void NotifyMedics() {}
    // The nearest other living unit a medic may heal: wounded, not a medic, not upstairs, not being healed.
    [[nodiscard]] virtual EnemyUnit* FindWoundedToHeal(EnemyUnit& /*medic*/) { return nullptr; }
    // The practice battle: its own death count (steps, pass) and the turn of the next shooter.
    virtual void OnTutorialEnemyDeath(EnemyUnit& /*unit*/) {}
    virtual void PickTutorialShooter() {}
    // The tutorial's step (the finished value 20 without a tutorial) and its in-battle lesson.
    [[nodiscard]] virtual int TutorialStep() { return 20; }
    virtual void TriggerTutorialBattleLesson() {}

    // Sounds of a burst.
    virtual void PlayShootSound() {}
    virtual void PlayBulletSoundLater() {}

    // Cover and allies.
    virtual void MoveToNextCover(EnemyUnit& /*unit*/) {}
    [[nodiscard]] virtual EnemyCoverPoint* GetCoverOfUnit(std::string_view /*unitId*/) { return nullptr; }
    [[nodiscard]] virtual EnemyUnit* FindNearestEnemy(EnemyUnit& /*unit*/, float /*perceptionDistance*/) {
        return nullptr;
    }
    [[nodiscard]] virtual bool PlayerHasShot() { return false; }

    // The one-bomb gate and the bomb's ground marker.
    virtual void SetCanThrowBomb(bool /*can*/) {}
    [[nodiscard]] virtual bool CanThrowBomb() { return true; }
    virtual void HideBombWarning() {}
    // The ground marker with its ripple at the bomb's target.
    virtual void ShowBombWarning(const PlayerCoverPoint& /*target*/) {}
    // An active pooled bomb object (nullptr when the pool has no template).
    [[nodiscard]] virtual engine::GameObject* GetGrenade() { return nullptr; }

    // The boss: its pooled projectiles (active, or nullptr), wreckage, bar, death and missiles.
    [[nodiscard]] virtual engine::GameObject* GetMissile() { return nullptr; }
    [[nodiscard]] virtual engine::GameObject* GetBossBullet() { return nullptr; }
    virtual void RecycleMissile(engine::GameObject& object) { Deactivate(object); }
    virtual void RecycleBossBullet(engine::GameObject& object) { Deactivate(object); }
    virtual void AddBossWreckage(engine::GameObject& /*piece*/) {}
    virtual void ShowBossHp() {}
    virtual void OnBossDeath(EnemyUnit& /*boss*/) {}
    virtual void DetonateBossMissiles() {}

protected:
    static void Deactivate(engine::GameObject& object) {
        if (object.ActiveSelf()) object.SetActive(false);
    }
};

}  // namespace game
