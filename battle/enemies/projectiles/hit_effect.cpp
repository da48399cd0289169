/*
 * Restarts a particle effect and, one lifetime after the latest Play, returns its object to the
 * host or, with no host attached, switches it off. Disabling the object cancels the pending timer,
 * so an effect put away early is not recycled later, when it may already be in use again.
 */
#include "battle/enemies/projectiles/hit_effect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/enemies/unit/enemy_unit_host.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

void HitEffect::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("lifetime"); it != props.end()) {
        // Negative and non-finite values are refused, so a configured delay is finite; 0 is
        // accepted.
        if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0.0f) {
            Lifetime = it->get<float>();
        } else {
            ctx.Warn("HitEffect 'lifetime' is not a number of seconds; keeping 1");
        }
    }
    if (const auto it = props.find("particles"); it != props.end() && it->is_string()) {
        Particles = ctx.ResolveComponent<engine::ParticleSystem>(it->get<std::string>());
    }
}

void HitEffect::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Particles);
}

void HitEffect::Awake() {
    if (Particles.Get() == nullptr)
        Particles = GetGameObject().GetComponentInChildren<engine::ParticleSystem>();
}

void HitEffect::Play() {
    // With the old timer cancelled, a replay at 0.6 s of a 1 s lifetime ends at 1.6 s, not at 1 s.
    RecycleTimer.Cancel();
    if (engine::ParticleSystem* particles = Particles.Get()) {
        particles->Clear();
        particles->Play();
    }
    engine::Handle<HitEffect> self(this);
    RecycleTimer = engine::Timers().Once(Lifetime, [self] {
        HitEffect* effect = self.Get();
        if (effect == nullptr) return;
        effect->RecycleTimer = {};
        if (effect->host_ != nullptr) {
            effect->host_->RecycleHitEffect(effect->GetGameObject());
        } else if (effect->GetGameObject().ActiveSelf()) {
            effect->GetGameObject().SetActive(false);
        }
    });
}

void HitEffect::OnDisable() {
    RecycleTimer.Cancel();
    RecycleTimer = {};
}

void HitEffect::OnDestroy() {
    RecycleTimer.Cancel();
}

}  // namespace game
