/*
 * Runs timed effects from creation to clearing. Awake leads to OnCreated, where the derived
 * effects replace a non-negative duration with a measured one and shift sorting orders; Update
 * then feeds Tick until the time is up. The settings must therefore be read before Awake, or the
 * measured values would be overwritten. The tint methods work on the component lists read from the
 * template.
 */
#include "battle/scene/effects/pooled_effect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/scene/effects/json_fields.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"

namespace game {

namespace {

// Child paths of a template, resolved to components of type T (missing ones are logged and skipped).
template <class T>
void ReadRefs(const nlohmann::json& props, const char* key, std::vector<engine::Handle<T>>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn(std::string("'") + key + "' is not a list of child paths; ignored");
        return;
    }
    // From here the key replaces the whole list. Entries that are not strings or do not resolve
    // are left out, so the result can be shorter than the JSON array.
    out.clear();
    for (const nlohmann::json& path : *it) {
        if (!path.is_string()) continue;
        if (T* c = ctx.ResolveComponent<T>(path.get<std::string>())) out.emplace_back(c);
    }
}

// The sorted renderers the engine has besides particles: trails and lines.
void RaiseSpriteOrders(engine::GameObject& go, int by) {
    for (engine::TrailRenderer* t : go.GetComponentsInChildren<engine::TrailRenderer>(true))
        t->sortingOrder += by;
    for (engine::LineRenderer* l : go.GetComponentsInChildren<engine::LineRenderer>(true))
        l->sortingOrder += by;
}

}  // namespace

// Duration and OnCompleted are kept, so a reused effect runs for the same time and calls the same
// callback unless the caller sets a new one.
void PooledEffect::OnClear() {
    Busy = false;
    timer_ = 0.0f;
    GetGameObject().SetActive(false);
}

void PooledEffect::Tick(float unscaledSeconds) {
    if (Duration < 0.0f) return;
    // The timer runs whether or not Busy is set. With a duration of 1.0 and steps of 0.4 it reads
    // 0.4, 0.8, 1.2, and the third step ends the effect; a duration of 0 ends on the first step.
    timer_ += unscaledSeconds;
    if (timer_ < Duration) return;
    // The callback runs before the clear, so it still sees the final timer; a Busy flag it sets is
    // overwritten by OnClear.
    if (OnCompleted) OnCompleted(*this);
    OnClear();
}

void PooledEffect::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    effect_fields::Read(props, "duration", Duration, ctx);
}

void PooledParticleEffect::OnCreated() {
    PooledEffect::OnCreated();
    const std::vector<engine::ParticleSystem*> systems =
        GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    // The sign of the value read is a switch: a negative one is kept, any other is replaced.
    // Systems of 0.5, 2.0 and 1.2 seconds give 2.0; no systems give 0.
    if (Duration >= 0.0f) {
        float longest = 0.0f;
        for (const engine::ParticleSystem* ps : systems) longest = std::max(longest, ps->duration);
        Duration = longest;
    }
    // Added rather than assigned, so the systems keep their order relative to each other.
    for (engine::ParticleSystem* ps : systems) ps->sortingOrder += OrderOffset;
}

void PooledParticleEffect::TintRenderers(const engine::Color& colour) {
    for (const auto& r : renderersToTint)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->OwnMaterial().SetMainColor(colour);
}

void PooledParticleEffect::TintParticles(const engine::Color& colour) {
    for (const auto& p : particlesToTint) {
        engine::ParticleSystem* ps = p.Get();
        if (ps == nullptr) continue;
        ps->startColor = colour;
        ps->colorOverLifetimeEnabled = true;
        ps->colorOverLifetimeStart = colour;
        ps->colorOverLifetimeEnd = colour;
    }
}

void PooledParticleEffect::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PooledEffect::ReadProperties(props, ctx);
    effect_fields::Read(props, "orderOffset", OrderOffset, ctx);
    ReadRefs(props, "renderersToTint", renderersToTint, ctx);
    ReadRefs(props, "particlesToTint", particlesToTint, ctx);
}

void PooledParticleEffect::RemapReferences(const engine::CloneMap& map) {
    // The copied handles still refer to the source's children; the map redirects them so that a
    // copy tints its own.
    for (auto& r : renderersToTint) map.Remap(r);
    for (auto& p : particlesToTint) map.Remap(p);
}

void AnimatedEffect::OnCreated() {
    PooledEffect::OnCreated();
    engine::GameObject& go = GetGameObject();
    if (Duration >= 0.0f) {
        const engine::Animator* animator = go.GetComponent<engine::Animator>();
        // Without an animator the duration becomes 0, and the first Tick clears the effect.
        Duration = animator != nullptr ? animator->GetCurrentStateLength(0) : 0.0f;
    }
    RaiseSpriteOrders(go, OrderOffset);
    if (IncludeParticles)
        for (engine::ParticleSystem* ps : go.GetComponentsInChildren<engine::ParticleSystem>(true))
            ps->sortingOrder += OrderOffset;
}

void AnimatedEffect::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PooledEffect::ReadProperties(props, ctx);
    effect_fields::Read(props, "orderOffset", OrderOffset, ctx);
    effect_fields::Read(props, "includeParticles", IncludeParticles, ctx);
}

void ParticleTintCache::Awake() {
    // Cleared first, so a repeated call rebuilds the list instead of doubling it.
    particles_.clear();
    for (engine::ParticleSystem* ps : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        particles_.emplace_back(ps);
}

}  // namespace game
