/*
 * Throws a pooled bomb with forces on its rigid body and carries it through landing, fuse and
 * blast. Launch resets what an earlier flight left and starts the landing timer; that timer or a
 * collision reaches Land, which stops the body and starts the fuse, and Explode then recycles the
 * bomb, shows a blast copy and reports to the host. HasLanded lets one landing count per launch,
 * and the timers reach the bomb through handles.
 */
#include "battle/enemies/projectiles/thrown_bomb.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

// A copy takes its references and cover damage only; timers, callback, host and landing state
// start at their defaults, so an instance does not share a running fuse with its template.
ThrownBomb::ThrownBomb(const ThrownBomb& other)
    : ComponentBase(other),
      Body(other.Body),
      BlastTemplate(other.BlastTemplate),
      CoverDamage(other.CoverDamage) {}

void ThrownBomb::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("body"); it != props.end() && it->is_string()) {
        Body = ctx.ResolveComponent<engine::Rigidbody>(it->get<std::string>());
    }
    if (Body.Get() == nullptr) Body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (const auto it = props.find("blastTemplate"); it != props.end()) {
        engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
        if (go == nullptr) ctx.Warn("ThrownBomb 'blastTemplate' names no child; the blast shows nothing");
        BlastTemplate = go;
    }
}

void ThrownBomb::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Body);
    map.Remap(BlastTemplate);
}

ThrownBomb::Profile ThrownBomb::ProfileFor(const glm::vec3& from, const glm::vec3& to) {
    Profile p;
    const float d = glm::distance(from, to);
    if (d < kNearDistance) {
        p.flightSeconds = kNearFlight;
        p.lift = glm::vec3(0.0f, 100.0f, 0.0f);
    } else {
        p.flightSeconds = kFarFlight;
        p.lift = glm::vec3(0.0f, std::abs(to.y - from.y) * 10.0f + 300.0f, 0.0f);
    }
    // A throw of 6 units is near: 6 / 1.5 * 100 gives a speed of 400. One of 14 units is far: 14 /
    // 2.8 * 100 gives 500, and a height difference of 2 makes its lift 320.
    p.speed = d / p.flightSeconds * 100.0f;
    return p;
}

void ThrownBomb::StopTimers() {
    FuseTimer.Cancel();
    FuseTimer = {};
    LandingTimer.Cancel();
    LandingTimer = {};
    if (host_ != nullptr) host_->Services().StopSound(kBeep);
}

void ThrownBomb::Launch(std::function<void()> onHit, const glm::vec3& target) {
    StopTimers();
    HasLanded = false;
    engine::Rigidbody* body = Body.Get();
    if (body != nullptr) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetUseGravity(true);
        body->SetFreezeRotation(false);
    }
    ImpactPoint = target;
    OnHit = std::move(onHit);
    const glm::vec3 from = GetTransform().Position();
    const Profile profile = ProfileFor(from, target);
    Speed = profile.speed;
    if (body != nullptr) {
        body->AddForce(profile.lift);
        const glm::vec3 to = target - from;
        // normalize divides by the length, so a target at the bomb's own position gets the lift
        // and the torque but no push.
        if (glm::length(to) > 1e-6f) body->AddForce(glm::normalize(to) * Speed);
        body->AddTorque(glm::vec3(50.0f));
    }
    engine::Handle<ThrownBomb> self(this);
    LandingTimer = engine::Timers().Once(kLandingSeconds, [self] {
        if (ThrownBomb* bomb = self.Get()) bomb->Land();
    });
}

void ThrownBomb::OnCollisionEnter(engine::Collider& /*other*/) {
    Land();
}

void ThrownBomb::Land() {
    LandingTimer.Cancel();
    LandingTimer = {};
    // A second collision ends here; without the check a bounce would start the fuse again.
    if (HasLanded) return;
    HasLanded = true;
    if (engine::Rigidbody* body = Body.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
    }
    if (host_ != nullptr) host_->Services().PlaySound(kBeep);
    engine::Handle<ThrownBomb> self(this);
    FuseTimer = engine::Timers().Once(kFuseSeconds, [self] {
        if (ThrownBomb* bomb = self.Get()) bomb->Explode();
    });
}

void ThrownBomb::Explode() {
    FuseTimer = {};
    // The position is read before recycling, which may move or hide the bomb. Members are still
    // used afterwards, so recycling must leave this object alive.
    const glm::vec3 position = GetTransform().Position();
    IEnemyUnitHost* host = host_;
    if (host != nullptr) host->Services().PlaySound(kExplode);
    if (host != nullptr) {
        host->RecycleGrenade(*this);
    } else {
        GetGameObject().SetActive(false);
    }
    if (const engine::GameObject* blastTemplate = BlastTemplate.Get()) {
        engine::GameObject& blast = engine::Instantiate(*blastTemplate, nullptr);
        glm::vec3 at = position;
        if (host != nullptr) {
            const float playerY = host->Player().Position().y;
            // A bomb that dropped more than 3 units below the player shows its blast at the
            // target's x and z and at the player's height. With the player at 0, a bomb at -4 is
            // moved and one at -2 is not.
            if (at.y < playerY - 3.0f) at = glm::vec3(ImpactPoint.x, playerY, ImpactPoint.z);
        }
        blast.GetTransform().SetPosition(at);
        blast.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        blast.SetActive(true);
        engine::Handle<engine::GameObject> copy(&blast);
        engine::Timers().Once(kBlastSeconds, [copy] {
            if (engine::GameObject* go = copy.Get()) engine::Destroy(go);
        });
    }
    if (host == nullptr) return;
    host->Services().ExplosionShake();
    host->SetCanThrowBomb(true);
    host->HideBombWarning();
    // The player is hurt only while still at the cover point the bomb was thrown at; without a cover point
    // there is nothing to test against.
    if (const PlayerCoverPoint* cover = host->Player().CurrentCoverPoint()) {
        if (glm::distance(cover->GetTransform().Position(), ImpactPoint) <= 0.1f && OnHit) OnHit();
    }
    DamageNearestObstacle();
    host->Services().RecycleAttackWarning(GetTransform());
}

void ThrownBomb::DamageNearestObstacle() {
    if (host_ == nullptr) return;
    host_->Services().HitObstacle(host_->Services().NearestObstacleId(ImpactPoint), CoverDamage);
}

void ThrownBomb::Pause() {
    if (host_ != nullptr) host_->Services().StopSound(kBeep);
    FuseTimer.Pause();
    LandingTimer.Pause();
}

void ThrownBomb::Resume() {
    FuseTimer.Resume();
    LandingTimer.Resume();
}

void ThrownBomb::Recycle() {
    // Stopping the fuse first keeps a bomb put away before its blast from exploding later.
    StopTimers();
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void ThrownBomb::OnDestroy() {
    StopTimers();
}

}  // namespace game
