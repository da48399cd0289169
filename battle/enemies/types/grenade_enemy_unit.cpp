/*
 * Runs the enemy that throws bombs. One flag on the host, CanThrowBomb, acts as a gate shared by
 * the units: the attack state takes it when the warning starts, and IsThrowPending marks that this
 * unit holds it with the bomb not yet thrown. Death or a change of state in that span opens the
 * gate again; once Shoot has cleared the mark, they leave it alone. The attack state runs on
 * elapsed time, from warning through throw animation and release to the end.
 */
#include "battle/enemies/types/grenade_enemy_unit.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include "battle/enemies/unit/type_fsm.h"

#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/player/player_markers.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"

namespace game {

// The copied handle still names the source's bomb until RemapReferences points it at the clone's
// own.
GrenadeEnemyUnit::GrenadeEnemyUnit(const GrenadeEnemyUnit& other)
    : ComponentBase(other), CarriedBomb(other.CarriedBomb) {}

// A missing or non-string entry leaves the handle as it was, and ShowCarriedBomb then does
// nothing.
void GrenadeEnemyUnit::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    EnemyUnit::ReadProperties(props, ctx);
    if (const auto it = props.find("carriedBomb"); it != props.end() && it->is_string())
        CarriedBomb = ctx.ResolveObject(it->get<std::string>());
}

void GrenadeEnemyUnit::RemapReferences(const engine::CloneMap& map) {
    EnemyUnit::RemapReferences(map);
    map.Remap(CarriedBomb);
}

void GrenadeEnemyUnit::ShowCarriedBomb(bool show) {
    if (engine::GameObject* bomb = CarriedBomb.Get(); bomb != nullptr && bomb->ActiveSelf() != show)
        bomb->SetActive(show);
}

void GrenadeEnemyUnit::Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) {
    EnemyUnit::Init(enemyId, positionKind, serialNumber, hp);
    ShowCarriedBomb(true);
    IsThrowPending = false;
}

// Opens the gate only if this unit took it and has not thrown yet. Without the IsThrowPending
// test, one unit's death could open the gate while another's bomb is in the air.
void GrenadeEnemyUnit::ReleaseGate() {
    IEnemyUnitHost* host = Host();
    if (IsThrowPending && host != nullptr && !host->CanThrowBomb()) {
        host->SetCanThrowBomb(true);
        host->HideBombWarning();
    }
    IsThrowPending = false;
}

void GrenadeEnemyUnit::OnDeath(bool isHead, const EnemyHitInfo& hit) {
    // Comes first, while the unit still has its pending mark, so the gate is open before the
    // common death handling runs.
    ReleaseGate();
    EnemyUnit::OnDeath(isHead, hit);
}

void GrenadeEnemyUnit::ShowAttackWarning(float delay) {
    IsAttacking = true;
    if (engine::Transform* anchor = OverlayAnchor.Get())
        Services().ShowAttackWarning(*anchor, delay, EnemyAttackKind::Grenade);
}

void GrenadeEnemyUnit::Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) {
    Services().PlaySound(kThrowSound);
    // Cleared before FireBullet: from here the bomb counts as thrown, and a later death or change
    // of state must not open the gate under it.
    IsThrowPending = false;
    ShowCarriedBomb(false);
    FireBullet(coverPointPosition, target, true, nullptr, 0);
}

void GrenadeEnemyUnit::FireBullet(const glm::vec3& /*coverPointPosition*/, const glm::vec3& target,
                                  bool /*hit*/, const std::shared_ptr<std::vector<float>>& /*spread*/,
                                  int /*index*/) {
    if (IsDestroyPending()) return;
    // The bomb that flies comes from the host; the carried one is only shown and hidden.
    engine::GameObject* bombObject = HostRef().GetGrenade();
    ThrownBomb* bomb = bombObject != nullptr ? bombObject->GetComponent<ThrownBomb>() : nullptr;
    if (bomb == nullptr) {
        // No bomb to throw: the gate must not stay taken for the rest of the battle.
        engine::Log::Warn("enemies: unit {} has no bomb to throw; the throw is dropped", UnitId);
        HostRef().SetCanThrowBomb(true);
        HostRef().HideBombWarning();
        return;
    }
    // The bomb lands later, when the thrower may be gone. The handle then gives null and the hit
    // does no damage, where a raw this would dangle.
    engine::Handle<EnemyUnit> self(this);
    std::function<void()> onHit = [self] {
        if (EnemyUnit* unit = self.Get()) unit->DamagePlayer();
    };
    engine::Transform& t = bomb->GetTransform();
    t.ResetLocal();
    t.SetPosition(Muzzle.Get() != nullptr ? Muzzle.Get()->Position() : Position());
    bomb->CoverDamage = Services().AttackToObstacleRate() * static_cast<float>(Data.Config.AttackToObstacle);
    bomb->Launch(std::move(onHit), target);
    // The warning moves from the thrower's anchor to the bomb's transform, so it follows the bomb
    // from here on.
    if (engine::Transform* anchor = OverlayAnchor.Get()) Services().HandOverBombWarning(*anchor, t);
}

void GrenadeEnemyUnit::DamagePlayer() {
    const int damage = EnemyUnitData::DamageProduct(Data.Config.Attack, Services().GetAttackFactor(),
                                                    Services().FireFactor());
    // Damage is added to the tally only when the player side reports that it was taken.
    if (PlayerSide().TakeDamage(damage, UnitId, false, true))
        Services().AddDamage(Data.Config.EnemyId, damage);
}

void GrenadeEnemyUnit::InitFsm() {
    InitTypeFsm<EnemyMoveToCoverState, GrenadeEnemyAttackState, GrenadeEnemyDeathState>(*this,
                                                                                        EnemyStateKind::Idle);
}

void GrenadeEnemyUnit::ChangeState(EnemyStateKind value) {
    // Runs before the switch, so the new state starts with the gate open and the attack stopped.
    // After the release the mark is already false, so an ordinary end of the attack skips this.
    if (IsThrowPending && Host() != nullptr && !Host()->CanThrowBomb()) {
        Host()->SetCanThrowBomb(true);
        Host()->HideBombWarning();
        StopAttack();
    }
    IsThrowPending = false;
    SetStateValue(value);
    ChangeTypeState<EnemyMoveToCoverState, GrenadeEnemyAttackState, GrenadeEnemyDeathState>(*this, value);
}

// --- the throw -------------------------------------------------------------------------------------------

void GrenadeEnemyAttackState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    throwStarted_ = released_ = warned_ = false;
    owner.SetAnimFloat(EnemyUnit::kFireRate, 2.0f);
    // Warning, throw and end all hang on one random delay of 1 to 2 seconds. With 1.4 the warning
    // comes at 1.4 and the throw at 1.4 plus kThrowAfterWarn.
    const float r = EnemyUnit::RangeFloat(1.0f, 2.0f);
    warnTime_ = r;
    throwTime_ = r + kThrowAfterWarn;
    fireTime_ = throwTime_;
    endTime_ = r + kEndAfterWarn;
    IEnemyPlayerSide& player = owner.Host()->Player();
    // The target is fixed on entry, so a player who moves away afterwards is not followed. Without
    // a cover point the player's own position is used for facing.
    targetCover_ = player.CurrentCoverPoint();
    targetPosition_ =
        targetCover_.Get() != nullptr ? targetCover_.Get()->GetTransform().Position() : player.Position();
    const glm::vec3 to = owner.AtOwnHeight(targetPosition_) - owner.Position();
    // Normalizing a zero vector would give an invalid rotation, so a target at the unit's own spot
    // leaves it facing as before.
    if (glm::length(to) > 1e-5f)
        owner.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void GrenadeEnemyAttackState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    auto& unit = static_cast<GrenadeEnemyUnit&>(Unit());
    IEnemyUnitHost& host = *unit.Host();
    elapsed_ += dt;
    if (elapsed_ >= warnTime_ && !warned_) {
        PlayerCoverPoint* target = targetCover_.Get();
        // The gate is tested now and not on entry, because another unit may have taken it during
        // the delay.
        if (!host.CanThrowBomb() || target == nullptr) {
            Finish();  // another bomb is on its way (or the player has no cover to aim at)
            return;
        }
        unit.IsThrowPending = true;
        host.SetCanThrowBomb(false);
        unit.ShowAttackWarning(kWarningSeconds);
        host.ShowBombWarning(*target);
        warned_ = true;
        host.Player().OnGrenadeThreat(*target);
    }
    if (elapsed_ >= throwTime_ && !throwStarted_) {
        unit.SetAnimFloat(EnemyUnit::kFireRate, 3.0f);
        unit.PlayAnim(EnemyUnit::kFireState);
        throwStarted_ = true;
    }
    // The bomb leaves the hand kReleaseDelay after the animation starts. The flag keeps it to one
    // bomb per attack, as the time test stays true in later frames.
    if (elapsed_ >= throwTime_ + kReleaseDelay && !released_) {
        unit.Shoot(targetPosition_, targetPosition_);
        released_ = true;
        fired_ = true;
    }
    if (elapsed_ >= endTime_) {
        // Shows the bomb in hand again for the next throw.
        unit.ShowCarriedBomb(true);
        Finish();
    }
}

// --- death: no cross-fade ---------------------------------------------------------------------------------

void GrenadeEnemyDeathState::OnEnterOwner(EnemyUnit& owner) {
    elapsed_ = 0.0f;
    if (engine::NavAgent* agent = owner.NavAgent.Get()) agent->isStopped = true;
    animDone_ = false;
    // The default target is one step straight ahead, which means no turn; a hit point on the
    // player, if there is one, replaces it.
    glm::vec3 target = owner.Position() + owner.GetTransform().Forward();
    if (engine::Transform* hit = owner.Host()->Player().GetHitPoint())
        target = owner.AtOwnHeight(hit->Position());
    owner.TurnTowards(duration_, target, 50.0f);
}

}  // namespace game
