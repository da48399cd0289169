// battle/enemies/unit/enemy_battle_services.h: the game's own answers to what enemies ask of the battle:
// EnemyBattleServices forwards to the overlay, difficulty, remote-config, level, reward, stats, audio,
// haptics, timer, camera, scene and facade services; PlayerServiceEnemySide calls the player service. The
// enemy service holds one of each and hands them out through IEnemyUnitHost.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "battle/enemies/unit/enemy_unit_host.h"

namespace game {

// Has no fields: services are looked up at call time, so an instance carries nothing over from one
// battle to the next.
class EnemyBattleServices : public IEnemyBattleServices {
public:
    void ShowDamageNumber(int value, const glm::vec3& position, bool isHead, bool isCrit) override;
    void ShowEnemyBar(engine::Transform& anchor, int current, int maximum) override;
    // Pairs with ShowEnemyBar through the shared anchor, as the other recycle calls that take a
    // transform pair with their show calls.
    void RecycleEnemyBar(engine::Transform& anchor) override;
    void ShowAttackWarning(engine::Transform& anchor, float seconds, EnemyAttackKind kind) override;
    void RecycleAttackWarning(engine::Transform& anchor) override;
    void RecycleOffscreenIndicator(std::string_view unitId) override;
    [[nodiscard]] float HpFactor() override;
    [[nodiscard]] float FireFactor() override;
    [[nodiscard]] float AdjustHitRate(float rate) override;
    // The spans only view the caller's cover history and shot intervals, so both containers must
    // stay unchanged while the call runs.
    [[nodiscard]] int DampCoverType(std::span<const CoverKind> history, std::span<const int> shotIntervals,
                                    int kind) override;
    [[nodiscard]] bool ShouldDropCover(std::span<const CoverKind> history,
                                       std::span<const int> shotIntervals) override;
    [[nodiscard]] float GetEnemyRunMin() override;
    [[nodiscard]] float GetEnemyRunMax() override;
    [[nodiscard]] bool IsBloodOpen() override;
    [[nodiscard]] float GetAttackFactor() override;
    [[nodiscard]] float AttackToObstacleRate() override;
    [[nodiscard]] double GetWaveReward() override;
    [[nodiscard]] double GetHeadshotBonus() override;
    // Gives 0 when no player data is loaded, so callers need no check of their own.
    [[nodiscard]] float GetSkinDodge() override;
    void AddDamage(int enemyId, int damage) override;
    void PlaySound(std::string_view name) override;
    void StopSound(std::string_view name) override;
    void MediumImpactFor(int milliseconds) override;
    // The action runs later, so anything it captures by pointer or reference must still be alive
    // then, or the timer must be cancelled first with CancelNamedTimer.
    void AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) override;
    void ExplosionShake() override;
    void Notify(std::string_view name, const BodyValue& body) override;
    [[nodiscard]] EnemyCoverPoint* GetNearestPatrolHidePoint(EnemyPositionKind kind,
                                                             const glm::vec3& position) override;
    void HitObstacle(std::string_view id, float damage) override;
    // Returns an empty string when no live obstacle exists; test for that before passing the id to
    // HitObstacle.
    [[nodiscard]] std::string NearestObstacleId(const glm::vec3& point) override;
    // Reads the current world's clock, so the difference of two readings means something only if
    // both were taken in the same world.
    [[nodiscard]] double BattleSeconds() override;
    void CancelNamedTimer(std::string_view name) override;
    void PlayNamedOneShot(std::string_view name) override;
    void ShowWeakPoint(engine::Transform& anchor) override;
    void RecycleWeakPoint(engine::Transform& anchor) override;
    void ShowBossHiddenTip(engine::Transform& anchor) override;
    void RecycleBossHiddenTip(engine::Transform& anchor) override;
    void ShowMissileTip(engine::Transform& missile, float seconds) override;
    void HandOverBombWarning(engine::Transform& enemyAnchor, engine::Transform& bomb) override;
    void RecycleMissileTip(engine::Transform& missile) override;
    // Hands out copies of the ids rather than obstacle pointers, so a caller can damage them one
    // after another even if a hit removes an obstacle.
    [[nodiscard]] std::vector<std::string> ObstacleIdsWithin(const glm::vec3& point, float radius) override;
};

// The player service as the enemies see it.
class PlayerServiceEnemySide : public IEnemyPlayerSide {
public:
    [[nodiscard]] engine::Transform* GetHitPoint() override;
    // The result is the player service's own answer, and a caller may ignore it, unlike the query
    // methods marked nodiscard.
    bool TakeDamage(int attack, std::string_view enemyId, bool crackScreen, bool ignoreCover) override;
    void AddCoverThreat(PlayerCoverPoint& point, EnemyUnit& unit) override;
    // Must be given the same point as the matching AddCoverThreat, even if the player has since
    // moved to another cover.
    void RemoveCoverThreat(PlayerCoverPoint& point, EnemyUnit& unit) override;
    [[nodiscard]] bool IsExposed() override;
    [[nodiscard]] bool IsSniperGun() override;
    [[nodiscard]] bool HasEnemyInSights() override;
    [[nodiscard]] glm::vec3 Position() override;
    // Null has two meanings here: there is no player unit, or the unit has no cover point at the
    // moment.
    [[nodiscard]] PlayerCoverPoint* CurrentCoverPoint() override;
    // Always yields a position, even with no gun or no player, so a caller can't use it to test
    // whether either exists.
    [[nodiscard]] glm::vec3 GunMuzzle() override;
    void OnBossMissileThreat(PlayerCoverPoint& point) override;
    void OnGrenadeThreat(PlayerCoverPoint& point) override;
};

}  // namespace game
