// battle/scene/effects/pooled_effect.h: timed effect components that clear themselves after their duration
// (on unscaled time), handed out by EffectPoolService; and ParticleTintCache, a tint holder of an effect.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace game {

// Made (active) -> busy after OnPlay -> cleared (inactive, not busy, timer 0) at the end of its duration or
// by a clean call. A negative duration never clears itself.
class PooledEffect : public engine::Behaviour {
public:
    PooledEffect() = default;
    PooledEffect(const PooledEffect& other)
        : engine::Behaviour(other), Duration(other.Duration) {}  // a copy starts idle with no callback

    virtual void OnPlay() { Busy = true; }
    virtual void OnClear();
    virtual void OnCreated() { transform_ = &GetTransform(); }
    virtual void OnStart() {}
    // Advances the timer by unscaled seconds; at the end of the duration runs OnCompleted, then OnClear.
    void Tick(float unscaledSeconds);

    [[nodiscard]] float Timer() const { return timer_; }
    [[nodiscard]] engine::Transform* CachedTransform() const { return transform_; }

    bool Busy = false;
    float Duration = 1.0f;  // seconds; negative: never clears itself
    std::function<void(PooledEffect&)> OnCompleted;

    // Keys: "duration".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    void Awake() override { OnCreated(); }
    void Start() override { OnStart(); }
    void Update(const engine::FrameTime& time) override { Tick(time.unscaledDeltaSeconds); }

private:
    float timer_ = 0.0f;
    engine::Transform* transform_ = nullptr;  // its own transform
};

// A particle effect: its duration is the longest of its particle systems, and their sorting orders are
// raised by OrderOffset on creation.
class PooledParticleEffect final : public engine::ComponentBase<PooledParticleEffect, PooledEffect> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PooledParticleEffect"; }
    void OnCreated() override;
    // Sets the material colour of each listed renderer (each gets its own material first).
    void TintRenderers(const engine::Color& colour);
    // Sets the start colour and a constant colour over lifetime on each listed particle system.
    void TintParticles(const engine::Color& colour);

    int OrderOffset = 0;
    std::vector<engine::Handle<engine::MeshRenderer>> renderersToTint;
    std::vector<engine::Handle<engine::ParticleSystem>> particlesToTint;

    // Keys: "duration", "orderOffset", "renderersToTint" and "particlesToTint" (child paths).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// An animated effect: its duration is the length of its animator's current state on layer 0, and its sprite
// renderers (and, with IncludeParticles, its particle systems) draw OrderOffset later.
class AnimatedEffect final : public engine::ComponentBase<AnimatedEffect, PooledEffect> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AnimatedEffect"; }
    void OnCreated() override;

    int OrderOffset = 0;
    bool IncludeParticles = false;

    // Keys: "duration", "orderOffset", "includeParticles".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

// The particle systems of an effect's children (inactive ones too), cached on creation, and a tint colour.
class ParticleTintCache final : public engine::ComponentBase<ParticleTintCache> {
public:
    ParticleTintCache() = default;
    ParticleTintCache(const ParticleTintCache& other) : ComponentBase(other), colour(other.colour) {}
    [[nodiscard]] const char* TypeName() const override { return "ParticleTintCache"; }
    void Awake() override;

    [[nodiscard]] const std::vector<engine::Handle<engine::ParticleSystem>>& Particles() const {
        return particles_;
    }
    engine::Color colour{0.0f, 0.0f, 0.0f, 0.0f};

private:
    std::vector<engine::Handle<engine::ParticleSystem>> particles_;
};

}  // namespace game
