/*
 * Carries what enemies ask of the battle to the singletons that own the answers, so enemy code
 * depends on two interfaces rather than on every service behind them. Most calls pass their
 * arguments straight on. The rest add one small step: a guard for a missing player or world, a
 * change of type, or a search over the current area's obstacles. Nothing is cached between calls.
 * Whatever is shown, played or scheduled here returns no handle, so it has to be withdrawn with
 * the same anchor, name or id that started it.
 */
#include "battle/enemies/unit/enemy_battle_services.h"

#include <limits>

#include "battle/enemies/unit/enemy_unit.h"
#include "battle/enemies/waves/adaptive_difficulty_service.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/data/gun_model.h"
#include "battle/player/service/player_service.h"
#include "battle/player/unit/player_state_kind.h"
#include "battle/player/unit/player_unit.h"
#include "battle/scene/cover_obstacle.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "battle/scene/scene_service.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/named_timer_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "core/services/audio_service.h"
#include "core/services/haptic_service.h"
#include "engine/core/world.h"

namespace game {

void EnemyBattleServices::ShowDamageNumber(int value, const glm::vec3& position, bool isHead, bool isCrit) {
    BattleOverlayService::Instance().ShowDamageNumber(value, position, isHead, isCrit);
}
void EnemyBattleServices::ShowEnemyBar(engine::Transform& anchor, int current, int maximum) {
    BattleOverlayService::Instance().ShowEnemyBar(anchor, current, maximum);
}
// The anchor is the only key passed on, so it must be the transform the bar was shown on. It is a
// reference, so the recycle call has to come while that transform still exists.
void EnemyBattleServices::RecycleEnemyBar(engine::Transform& anchor) {
    BattleOverlayService::Instance().RecycleEnemyBar(anchor);
}
void EnemyBattleServices::ShowAttackWarning(engine::Transform& anchor, float seconds, EnemyAttackKind kind) {
    BattleOverlayService::Instance().ShowAttackWarning(anchor, seconds, kind);
}
void EnemyBattleServices::RecycleAttackWarning(engine::Transform& anchor) {
    BattleOverlayService::Instance().RecycleAttackWarning(anchor);
}
// Keyed by unit id instead of a transform, and sent to a different service from the bars and
// warnings, so clean-up code has to make this call separately.
void EnemyBattleServices::RecycleOffscreenIndicator(std::string_view unitId) {
    OffscreenIndicatorService::Instance().Recycle(unitId);
}
float EnemyBattleServices::HpFactor() {
    return AdaptiveDifficultyService::Instance().HpFactor();
}
float EnemyBattleServices::FireFactor() {
    return AdaptiveDifficultyService::Instance().FireFactor();
}
float EnemyBattleServices::AdjustHitRate(float rate) {
    return AdaptiveDifficultyService::Instance().AdjustHitRate(rate);
}
// The kind travels as a plain int in both directions; a caller holding a CoverKind casts it on the
// way in and casts the result back, as EnemyAttackState::Finish does.
int EnemyBattleServices::DampCoverType(std::span<const CoverKind> history, std::span<const int> shotIntervals,
                                       int kind) {
    return AdaptiveDifficultyService::Instance().DampCoverType(history, shotIntervals, kind);
}
bool EnemyBattleServices::ShouldDropCover(std::span<const CoverKind> history,
                                          std::span<const int> shotIntervals) {
    return AdaptiveDifficultyService::Instance().ShouldDropCover(history, shotIntervals);
}
float EnemyBattleServices::GetEnemyRunMin() {
    return RemoteConfigService::Instance().GetEnemyRunMin();
}
float EnemyBattleServices::GetEnemyRunMax() {
    return RemoteConfigService::Instance().GetEnemyRunMax();
}
bool EnemyBattleServices::IsBloodOpen() {
    return RemoteConfigService::Instance().IsBloodOpen();
}
float EnemyBattleServices::GetAttackFactor() {
    return LevelConfigService::Instance().GetAttackFactor();
}
float EnemyBattleServices::AttackToObstacleRate() {
    // The rate comes from the row of the selected level and is looked up again on each call, so a
    // change of selection takes effect at the next hit without any reset here.
    const LevelConfigRow row =
        LevelConfigService::Instance().GetLevelConfigFor(LevelProgressService::Instance().GetSelectedLevel());
    return static_cast<float>(row.AttackToObstacleRate);
}
double EnemyBattleServices::GetWaveReward() {
    return LevelRewardService::Instance().GetWaveReward();
}
double EnemyBattleServices::GetHeadshotBonus() {
    return LevelRewardService::Instance().GetHeadshotBonus();
}
float EnemyBattleServices::GetSkinDodge() {
    PlayerService& player = PlayerService::Instance();
    // Data() is reached only after HasData() has said yes. Without player data the dodge is 0,
    // which leaves the enemy's hit chance without a skin bonus to subtract.
    return player.HasData() ? player.Data().GetSkinDodge() : 0.0f;
}
void EnemyBattleServices::AddDamage(int enemyId, int damage) {
    PlayStatsService::Instance().AddDamage(enemyId, damage);
}
void EnemyBattleServices::PlaySound(std::string_view name) {
    AudioService::Instance().PlaySound(name);
}
void EnemyBattleServices::StopSound(std::string_view name) {
    AudioService::Instance().StopSound(name);
}
void EnemyBattleServices::MediumImpactFor(int milliseconds) {
    HapticService::MediumImpactFor(milliseconds);
}
void EnemyBattleServices::AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) {
    // The action is moved, not copied, so a closure with large captures is handed over once and
    // this function's parameter is left unspecified afterwards.
    NamedTimerService::Instance().AddTimer(name, seconds, std::move(action));
}
void EnemyBattleServices::ExplosionShake() {
    CameraService::Instance().ExplosionShake();
}
void EnemyBattleServices::Notify(std::string_view name, const BodyValue& body) {
    Facade::Instance().SendNotification(name, body);
}
EnemyCoverPoint* EnemyBattleServices::GetNearestPatrolHidePoint(EnemyPositionKind kind,
                                                                const glm::vec3& position) {
    return SceneService::Instance().GetNearestPatrolHidePoint(kind, position);
}
void EnemyBattleServices::HitObstacle(std::string_view id, float damage) {
    // Obstacles take whole points, so the cast drops the fraction toward zero: 12.9 becomes 12,
    // and a hit below 1 becomes 0.
    SceneService::Instance().HitObstacle(id, static_cast<int>(damage));
}
std::string EnemyBattleServices::NearestObstacleId(const glm::vec3& point) {
    // Stays empty if the area has no obstacles or all their handles are dead, and that empty id is
    // the caller's sign that nothing was found.
    std::string best;
    // Starting at the largest float lets the first live obstacle win whatever its distance, so no
    // separate first-pass case is needed.
    float bestDistance = std::numeric_limits<float>::max();
    for (const ObstacleTable::Entry& entry : SceneService::Instance().GetCurrentArea().obstacles.Entries()) {
        const CoverObstacle* obstacle = entry.obstacle.Get();
        // An entry can outlive its obstacle: the handle then gives null, and the entry must be
        // skipped before its transform is read.
        if (obstacle == nullptr) continue;
        const float d = glm::distance(obstacle->GetTransform().Position(), point);
        // The strict comparison keeps the earlier entry on a tie: with distances 4, 2.5 and 2.5
        // the second entry is returned, not the third.
        if (d < bestDistance) {
            bestDistance = d;
            best = entry.id;
        }
    }
    return best;
}
double EnemyBattleServices::BattleSeconds() {
    const engine::World* world = engine::World::Current();
    // With no current world the clock reads 0.0 instead of failing, so this can be called during
    // start-up or teardown.
    return world != nullptr ? world->Time().timeSeconds : 0.0;
}

engine::Transform* PlayerServiceEnemySide::GetHitPoint() {
    return PlayerService::Instance().GetHitPoint();
}
bool PlayerServiceEnemySide::TakeDamage(int attack, std::string_view enemyId, bool crackScreen,
                                        bool ignoreCover) {
    // The player service is given an owning string built from the view, so the id doesn't depend
    // on the caller's buffer.
    return PlayerService::Instance().TakeDamage(attack, std::string(enemyId), crackScreen, ignoreCover);
}
void PlayerServiceEnemySide::AddCoverThreat(PlayerCoverPoint& point, EnemyUnit& unit) {
    // The threat is recorded under the unit's id rather than its address, so UnitId must not
    // change between this call and RemoveCoverThreat.
    PlayerService::Instance().AddCoverThreat(&point, unit.UnitId);
}
void PlayerServiceEnemySide::RemoveCoverThreat(PlayerCoverPoint& point, EnemyUnit& unit) {
    PlayerService::Instance().RemoveCoverThreat(&point, unit.UnitId);
}
bool PlayerServiceEnemySide::IsExposed() {
    return PlayerService::Instance().IsExposed();
}
bool PlayerServiceEnemySide::IsSniperGun() {
    // The order matters: without player data the gun isn't asked about at all, and the answer is
    // false.
    return PlayerService::Instance().HasData() && PlayerService::Instance().IsSniperGun();
}
bool PlayerServiceEnemySide::HasEnemyInSights() {
    return PlayerService::Instance().HasEnemyInSights();
}
glm::vec3 PlayerServiceEnemySide::Position() {
    PlayerUnit* unit = PlayerService::Instance().GetPlayerUnit();
    // Without a player unit this gives the world origin, which GunMuzzle also inherits as its last
    // fallback.
    return unit != nullptr ? unit->GetTransform().Position() : glm::vec3(0.0f);
}
PlayerCoverPoint* PlayerServiceEnemySide::CurrentCoverPoint() {
    PlayerUnit* unit = PlayerService::Instance().GetPlayerUnit();
    return unit != nullptr ? unit->CoverPoint.Get() : nullptr;
}
glm::vec3 PlayerServiceEnemySide::GunMuzzle() {
    if (GunModel* gun = PlayerService::Instance().CurrentGun.Get()) {
        // Falls back one step at a time: the muzzle point, then the gun's own transform, then the
        // player's position. A gun model without a muzzle point therefore still gives a place
        // close to the weapon.
        if (engine::Transform* muzzle = gun->muzzlePoint.Get()) return muzzle->Position();
        return gun->GetTransform().Position();
    }
    return Position();
}

// Cancels by name alone, so the name must match the one given to AddNamedTimer; timers that need
// separate cancelling need separate names.
void EnemyBattleServices::CancelNamedTimer(std::string_view name) {
    NamedTimerService::Instance().CancelTimer(name);
}
void EnemyBattleServices::PlayNamedOneShot(std::string_view name) {
    AudioService::Instance().PlayNamedOneShot(name);
}
void EnemyBattleServices::ShowWeakPoint(engine::Transform& anchor) {
    BattleOverlayService::Instance().ShowWeakPoint(anchor);
}
void EnemyBattleServices::RecycleWeakPoint(engine::Transform& anchor) {
    BattleOverlayService::Instance().RecycleWeakPoint(anchor);
}
void EnemyBattleServices::ShowBossHiddenTip(engine::Transform& anchor) {
    BattleOverlayService::Instance().ShowBossHiddenTip(anchor);
}
void EnemyBattleServices::RecycleBossHiddenTip(engine::Transform& anchor) {
    BattleOverlayService::Instance().RecycleBossHiddenTip(anchor);
}
void EnemyBattleServices::ShowMissileTip(engine::Transform& missile, float seconds) {
    BattleOverlayService::Instance().ShowMissileTip(missile, seconds);
}
void EnemyBattleServices::HandOverBombWarning(engine::Transform& enemyAnchor, engine::Transform& bomb) {
    BattleOverlayService::Instance().HandOverBombWarning(enemyAnchor, bomb);
}
void EnemyBattleServices::RecycleMissileTip(engine::Transform& missile) {
    BattleOverlayService::Instance().RecycleMissileTip(missile);
}
std::vector<std::string> EnemyBattleServices::ObstacleIdsWithin(const glm::vec3& point, float radius) {
    // Ids come out in the table's order, not sorted by distance, and the list is empty when
    // nothing is in range.
    std::vector<std::string> ids;
    for (const ObstacleTable::Entry& entry : SceneService::Instance().GetCurrentArea().obstacles.Entries()) {
        const CoverObstacle* obstacle = entry.obstacle.Get();
        // Distance is measured to the obstacle's transform position, not to its surface, so a wide
        // obstacle may overlap the circle and still be left out. The limit is exclusive: with a
        // radius of 3, one at 2.9 is included and one at exactly 3 is not.
        if (obstacle != nullptr && glm::distance(obstacle->GetTransform().Position(), point) < radius)
            ids.push_back(entry.id);
    }
    return ids;
}

void PlayerServiceEnemySide::OnBossMissileThreat(PlayerCoverPoint& point) {
    PlayerService::Instance().OnBossMissileThreat(&point);
}

void PlayerServiceEnemySide::OnGrenadeThreat(PlayerCoverPoint& point) {
    PlayerService::Instance().OnGrenadeThreat(&point);
}

}  // namespace game
