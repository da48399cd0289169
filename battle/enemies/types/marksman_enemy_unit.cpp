/*
 * Adds a single-shot laser sniper to the enemy units: the unit class owns the laser handles, the
 * bullet setup and the damage, while the attack state decides when each is used. On entry the
 * state fixes the target position and the cover point, and its updates then run the sweep first
 * and look at the clock second. That clock stands still until the sweep is over, so warning, shot
 * and end are timed from the end of the sweep and not from entry. The state switches the laser on;
 * the shot, a dodge, death and Init switch it off.
 */
#include "battle/enemies/types/marksman_enemy_unit.h"

#include <cmath>
#include "battle/enemies/unit/type_fsm.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

// Normalising a zero vector gives NaN, so callers check the length before calling this.
glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector without length has no direction; the 0 degrees returned here become a full aim of 1
    // in AimFor.
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos gives NaN;
    // the clamp prevents that.
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

MarksmanEnemyUnit::MarksmanEnemyUnit(const MarksmanEnemyUnit& other)
    : ComponentBase(other), LaserOrigin(other.LaserOrigin), LaserLine(other.LaserLine) {}

void MarksmanEnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    EnemyUnit::ReadProperties(props, ctx);
    // A missing or non-string key leaves the handle as it was, and the methods below cope with an
    // empty one.
    if (const auto it = props.find("laserOrigin"); it != props.end() && it->is_string())
        if (engine::GameObject* go = ctx.ResolveObject(it->get<std::string>()))
            LaserOrigin = &go->GetTransform();
    if (const auto it = props.find("laserLine"); it != props.end() && it->is_string())
        LaserLine = ctx.ResolveComponent<engine::LineRenderer>(it->get<std::string>());
}

void MarksmanEnemyUnit::RemapReferences(const engine::CloneMap& map) {
    EnemyUnit::RemapReferences(map);
    map.Remap(LaserOrigin);
    map.Remap(LaserLine);
}

void MarksmanEnemyUnit::ShowLaser(bool show) {
    if (engine::Transform* origin = LaserOrigin.Get();
        origin != nullptr && origin->GetGameObject().ActiveSelf() != show)
        origin->GetGameObject().SetActive(show);
}

bool MarksmanEnemyUnit::IsLaserShown() const {
    const engine::Transform* origin = LaserOrigin.Get();
    return origin != nullptr && origin->GetGameObject().ActiveSelf();
}

void MarksmanEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    ShowLaser(false);
}

void MarksmanEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    EnemyUnit::OnDeath(isHead, hit);
    ShowLaser(false);
}

void MarksmanEnemyUnit::ReactToHit() {
    EnemyUnit::ReactToHit();
    // Read after the base reaction, which may change it. A hit that leads to no dodge leaves the
    // laser on and the attack running.
    if (IsDodging) ShowLaser(false);
}

void MarksmanEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) {
    if (game::MuzzleFlash* flash = MuzzleFlash.Get()) flash->Trigger();
    FireBullet(coverPointPosition, target, true, nullptr, 0);
    HostRef().PlayBulletSoundLater();
    LogShotInterval();
}

void MarksmanEnemyUnit::FireBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool hit,
                                   const std::shared_ptr<std::vector<float>>& /*spread*/, int /*index*/) {
    if (IsDestroyPending()) return;
    EnemyBullet* bullet = HostRef().GetBullet();
    if (bullet == nullptr) return;
    engine::Transform& t = bullet->GetTransform();
    t.ResetLocal();
    t.SetPosition(Muzzle.Get() != nullptr ? Muzzle.Get()->Position() : Position());
    // The bullet may land after this unit is gone, so the callback holds a handle and does no
    // damage when it comes back empty.
    engine::Handle<EnemyUnit> self(this);
    std::function<void()> onHit = [self] {
        if (EnemyUnit* unit = self.Get()) unit->DamagePlayer();
    };
    // Uses the muzzle position set above, so it must come after it. A target practically on the
    // muzzle keeps the reset rotation, because there is no direction to turn to.
    if (glm::length(target - t.Position()) > 1e-5f) t.SetRotation(LookRotation(target - t.Position()));
    bullet->CoverDamage =
        Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
    bullet->Fire(coverPointPosition, target, hit, std::move(onHit));
}

void MarksmanEnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.Attack, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    // The damage is booked to this enemy's id only when TakeDamage returns true.
    if (PlayerSide().TakeDamage(damage, UnitId, true, false))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void MarksmanEnemyUnit::InitFsm() {
    InitTypeFsm<EnemyMoveToCoverState, MarksmanEnemyAttackState, EnemyDeathState>(*this,
                                                                                  EnemyStateKind::Idle);
}

// The state value is set before the machine switches, so the state being entered already sees the
// new value.
void MarksmanEnemyUnit::ChangeState(EnemyStateKind value) {
    SetStateValue(value);
    ChangeTypeState<EnemyMoveToCoverState, MarksmanEnemyAttackState, EnemyDeathState>(*this, value);
}

// --- the aimed shot ----------------------------------------------------------------------------------------

float MarksmanEnemyAttackState::AimFor(const glm::vec3& forward, const glm::vec3& toTarget) {
    // Falls by 1 for each 45 degrees: 9 degrees off gives (45 - 9) / 45 = 0.8, and 90 degrees
    // gives -1.
    return (kReferenceAngle - AngleDegrees(toTarget, forward)) / kReferenceAngle;
}

void MarksmanEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    auto& unit = static_cast<MarksmanEnemyUnit&>(owner);
    elapsed_ = 0.0f;
    shot_ = false;
    unit.ShowLaser(true);
    aiming_ = true;
    stage_ = 0;
    warningShown_ = false;
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    // These times are compared with elapsed_, which SweepStep holds at 0 during the sweep. The
    // sweep covers 5 + 10 + 5 = 20 degrees, so it puts about 3.3 s in front of them.
    warnTime_ = r;
    fireTime_ = r + kFireAfterWarn;
    endTime_ = fireTime_ + kEndAfterFire;
    yaw_ = 0.0f;
    IEnemyPlayerSide& player = unit.Host()->Player();
    const glm::vec3 hit = player.GetHitPoint() != nullptr ? player.GetHitPoint()->Position()
                                                          : unit.Position() + unit.GetTransform().Forward();
    engine::Transform* origin = unit.LaserOrigin.Get();
    baseDirection_ = hit - (origin != nullptr ? origin->Position() : unit.Position());
    // Fixed for the whole attack: the bullet flies to where the hit point was on entry, even if
    // the player has moved since.
    targetPosition_ = hit;
    // Taken before the body turns below, so it measures the angle from the facing the unit had on
    // entry.
    aim_ = AimFor(unit.GetTransform().Forward(), baseDirection_);
    // The laser's height follows the aim: an aim of 1 puts it at 1 - 0.96 = 0.04, an aim of 0 at
    // -0.96.
    if (origin != nullptr) origin->SetLocalPosition({0.0f, aim_ - kLaserHeight, 0.0f});
    unit.SetAnimFloat(EnemyUnit::kFireRate, aim_);
    const glm::vec3 to = unit.AtOwnHeight(targetPosition_) - unit.Position();
    if (glm::length(to) > 1e-5f) unit.GetTransform().SetRotation(LookRotation(to));
    targetCover_ = player.CurrentCoverPoint();
    unit.TargetedCoverPoint = targetCover_;
}

void MarksmanEnemyAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    auto& unit = static_cast<MarksmanEnemyUnit&>(Unit());
    // elapsed_ advances only through this call, so aiming_ has to stay set after the shot has
    // hidden the laser; without it endTime_ would never be reached.
    if (aiming_) UpdateLaser(dt);
    if (elapsed_ > warnTime_ && !warningShown_) {
        warningShown_ = true;
        warned_ = true;
        unit.ShowAttackWarning(kWarningSeconds);
        if (PlayerCoverPoint* point = targetCover_.Get()) unit.Host()->Player().AddCoverThreat(*point, unit);
    }
    if (elapsed_ > fireTime_ && !shot_) {
        unit.ShowLaser(false);
        unit.Shoot(targetPosition_, targetPosition_);
        shot_ = true;
        fired_ = true;
    }
    if (elapsed_ >= endTime_) {
        aiming_ = false;
        Finish();
    }
}

void MarksmanEnemyAttackState::UpdateLaser(float dt) {
    // Comes before the early returns, so the sweep and the clock also advance for a unit without a
    // laser or with nothing in the ray's way.
    SweepStep(dt);
    auto& unit = static_cast<MarksmanEnemyUnit&>(Unit());
    engine::Transform* origin = unit.LaserOrigin.Get();
    engine::World* world = engine::World::Current();
    if (origin == nullptr || world == nullptr) return;
    const glm::vec3 from = origin->Position();
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Of(*world).Raycast(from, origin->Forward(), kLaserRange);
    if (!hit) return;  // the line keeps its last points
    if (engine::LineRenderer* line = unit.LaserLine.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, hit->point);
    }
}

void MarksmanEnemyAttackState::SweepStep(float dt) {
    switch (stage_) {
        case 0:
            MoveSweep(1.0f, dt, kSweepAmplitude);
            break;
        case 1:
            MoveSweep(-1.0f, dt, -kSweepAmplitude);
            break;
        case 2:
            MoveSweep(1.0f, dt, 0.0f);
            break;
        default:
            elapsed_ += dt;
            break;  // the clock runs once the sweep is back on the player
    }
    if (engine::Transform* origin = static_cast<MarksmanEnemyUnit&>(Unit()).LaserOrigin.Get()) {
        // The yaw turns the direction stored on entry instead of adding to the current rotation,
        // so no error builds up over the frames and yaw 0 gives that direction back.
        const glm::vec3 direction =
            glm::angleAxis(glm::radians(yaw_), glm::vec3(0.0f, 1.0f, 0.0f)) * baseDirection_;
        if (glm::length(direction) > 1e-5f) origin->SetRotation(LookRotation(direction));
    }
}

void MarksmanEnemyAttackState::MoveSweep(float direction, float dt, float end) {
    const float current = yaw_;
    // Tests the yaw from before this step with a tolerance of 0.1 degrees: toward 5 the stage
    // moves on once the yaw is 4.9 or more. The step below still goes toward the old end.
    if ((direction > 0.0f && current >= end - 0.1f) || (direction <= 0.0f && current <= end + 0.1f)) ++stage_;
    const float step = kSweepSpeed * dt;
    // Snaps to the end when a step would reach or pass it. From 4.8 with a 0.05 s frame the step
    // is 0.3, and the yaw becomes 5 instead of 5.1.
    yaw_ = std::abs(end - current) <= step ? end : current + (end > current ? step : -step);
}

}  // namespace game
