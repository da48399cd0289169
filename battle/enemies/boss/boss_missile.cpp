/*
 * Flies a pooled missile along a tweened path and turns the end of the flight into one explosion.
 * Launch sets up the flight; the path's completion, a trigger contact or ExplodeNow then ends it
 * through Explode, whose HasArrived flag lets the first caller win. The first two go on to
 * PlayerTest, which may call OnHit. The host supplies sounds, screen tips, obstacle damage and the
 * pool, so AttachHost has to come before a launch that needs them.
 */
#include "battle/enemies/boss/boss_missile.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"

namespace game {

namespace {
constexpr const char* kExplodeSound = "enemy_sound_Rp_explode5";
}  // namespace

// Copies just the trail and the flight time. Host, callback, tweens and CoverDamage start at their
// defaults, so a clone needs its own AttachHost and Launch. The copied trail handle still names
// the source's child until RemapReferences runs.
BossMissile::BossMissile(const BossMissile& other)
    : ComponentBase(other),
      IShootableMissile(),
      FlightTrail(other.FlightTrail),
      FlightTime(other.FlightTime) {}

void BossMissile::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("trail"); it != props.end()) {
        if (it->is_string()) FlightTrail = ctx.ResolveObject(it->get<std::string>());
        if (FlightTrail.Get() == nullptr)
            ctx.Warn("BossMissile 'trail' names no child; the missile has no trail");
    }
}

void BossMissile::RemapReferences(const engine::CloneMap& map) {
    map.Remap(FlightTrail);
}

void BossMissile::Awake() {
    ExplosionEffect = EffectService::Instance().GetEffectAction(EffectIds::BossPartDeath);
    Target = glm::vec3(0.0f);
    FlightTime = 3.5f;
    WireHitbox();
}

// Points every hitbox below the missile, inactive ones included, back at this component. Launch
// repeats it, so the links are right again for each flight.
void BossMissile::WireHitbox() {
    for (EnemyHitbox* box : GetGameObject().GetComponentsInChildren<EnemyHitbox>(true)) {
        box->isMissile = true;
        box->missile = this;
    }
}

void BossMissile::OnDestroy() {
    PathTween.Kill();
    scaleTween_.Kill();
    for (EnemyHitbox* box : GetGameObject().GetComponentsInChildren<EnemyHitbox>(true)) {
        // A hitbox that has since been given to another missile keeps its link.
        if (box->missile == this) box->missile = nullptr;
    }
}

void BossMissile::Launch(std::function<void()> onHit, const glm::vec3& target,
                         const std::array<glm::vec3, 3>& path, float startScale, float endScale, bool showTip,
                         float flightTime) {
    WireHitbox();
    // Explode and Recycle hide the trail, so a reused missile has to show it again.
    if (engine::GameObject* trail = FlightTrail.Get(); trail != nullptr && !trail->ActiveSelf())
        trail->SetActive(true);
    HasArrived = false;
    FlightTime = flightTime;
    OnHit = std::move(onHit);
    PathTween.Kill();
    scaleTween_.Kill();
    Target = target;
    ShowsTip = showTip;
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(startScale));
    scaleTween_ = engine::Tweens().ScaleTo(t, glm::vec3(endScale), flightTime);
    // The callbacks capture a handle, since the tween may outlive the missile.
    engine::Handle<BossMissile> self(this);
    // InQuad squares the elapsed share of time: halfway through a 3.5 s flight, at 1.75 s, the
    // progress is 0.5 * 0.5 = 0.25 of the path.
    PathTween = engine::Tweens()
                    .Path(t, {path[0], path[1], path[2]}, flightTime, engine::PathKind::CatmullRom, false,
                          kPathResolution)
                    .SetEase(engine::Ease::InQuad)
                    .OnUpdate([self] {
                        BossMissile* m = self.Get();
                        if (m == nullptr) return;
                        engine::Transform& mt = m->GetTransform();
                        // Almost at the target there is no usable direction left to look along, so
                        // the last rotation is kept.
                        if (glm::length(m->Target - mt.Position()) > 1e-4f) mt.LookAt(m->Target);
                    })
                    .OnComplete([self] {
                        BossMissile* m = self.Get();
                        if (m != nullptr && m->Explode()) m->PlayerTest();
                    });
    if (showTip && host_ != nullptr) host_->Services().ShowMissileTip(t, flightTime);
}

void BossMissile::OnTriggerEnter(engine::Collider& other) {
    // Looked up once, on the first contact. If no layer has this name the optional stays empty and
    // no collider is filtered out, so touching an enemy would end the flight too.
    static const std::optional<int> foe = engine::LayerFromName("FoeNpc");
    if (foe && other.GetGameObject().Layer() == *foe) return;  // flies through enemies and the boss
    if (HasArrived) return;
    KillTweens();
    if (Explode()) PlayerTest();
}

// Ignores Explode's result, so PlayerTest is skipped. Obstacles near the missile still take
// CoverDamage.
void BossMissile::ExplodeNow() {
    PathTween.Kill();
    Explode();
}

void BossMissile::PlayerTest() {
    if (host_ == nullptr) return;
    PlayerCoverPoint* point = host_->Player().CurrentCoverPoint();
    if (point == nullptr) return;  // no cover point to compare: nobody is hurt
    // Measures from the player's cover point to Target, not to the missile, so a missile stopped
    // early by a touch still hurts a player who stayed at the aimed point. A distance of exactly
    // 0.1 counts as a hit.
    if (glm::distance(point->GetTransform().Position(), Target) <= kHitDistance && OnHit) OnHit();
}

bool BossMissile::Explode() {
    if (HasArrived) return false;
    // Set before any outside call, so a second trigger or callback arriving during the explosion
    // returns false and does nothing.
    HasArrived = true;
    // Read before the missile goes back to the host, so the effect appears where the flight ended.
    const glm::vec3 position = GetTransform().Position();
    if (host_ != nullptr) {
        host_->Services().PlaySound(kExplodeSound);
        host_->RecycleMissile(GetGameObject());
    } else if (GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(false);
    }
    if (engine::GameObject* trail = FlightTrail.Get(); trail != nullptr && trail->ActiveSelf())
        trail->SetActive(false);
    if (ExplosionEffect != nullptr) ExplosionEffect->SpawnScaled(position, glm::vec3(1.0f));
    if (host_ != nullptr) {
        host_->Services().ExplosionShake();
        // Runs for each way of exploding, being shot down included; otherwise the bomb gate would
        // stay closed after this missile.
        host_->SetCanThrowBomb(true);
        host_->HideBombWarning();
    }
    KillTweens();
    // Pairs with ShowMissileTip in Launch, which ran under the same two conditions.
    if (ShowsTip && host_ != nullptr) host_->Services().RecycleMissileTip(GetTransform());
    DamageNearbyObstacles();
    return true;
}

void BossMissile::DamageNearbyObstacles() {
    if (host_ == nullptr) return;
    const std::vector<std::string> ids =
        host_->Services().ObstacleIdsWithin(GetTransform().Position(), kObstacleRadius);
    // The ids are gathered before the first hit, so an obstacle destroyed in this loop cannot
    // disturb the iteration. CoverDamage is 0 until someone sets it on the missile.
    for (const std::string& id : ids) host_->Services().HitObstacle(id, CoverDamage);
}

void BossMissile::KillTweens() {
    PathTween.Kill();
    scaleTween_.Kill();
    // Also stops tweens on this transform that neither handle refers to.
    engine::Tweens().KillTarget(GetTransform());
}

void BossMissile::Pause() {
    if (host_ != nullptr) host_->Services().StopSound(kTipSound);
    if (PathTween.IsValid()) PathTween.Pause();
}

void BossMissile::Resume() {
    if (PathTween.IsValid()) PathTween.Play();
}

void BossMissile::Recycle() {
    KillTweens();
    if (engine::GameObject* trail = FlightTrail.Get(); trail != nullptr && trail->ActiveSelf())
        trail->SetActive(false);
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

}  // namespace game
