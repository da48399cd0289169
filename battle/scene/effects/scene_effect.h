// battle/scene/effects/scene_effect.h: a copy of an effect template that cleans itself up after its life
// time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace game {

class ParticleTintCache;

// Age counts scaled time, so copies freeze while a battle is paused. At the end of its life a one-shot copy
// destroys itself; any other deactivates and waits in EffectService's pool under its PoolKey for reuse.
class SceneEffect final : public engine::ComponentBase<SceneEffect> {
public:
    SceneEffect() = default;
    // A copy keeps the template's settings; its caches are made on its own creation.
    SceneEffect(const SceneEffect& other);
    [[nodiscard]] const char* TypeName() const override { return "SceneEffect"; }

    // Re-parents (keeping the world pose), then raises every cached renderer's sorting order by the parent's
    // local z, truncated: layers stacked along z draw in that order.
    void SetParent(engine::Transform* parent);
    // Rewinds the particle system to time 0 and plays it with its children; nothing without one.
    void Play();
    void Stop();
    void Pause();
    // Plays an animator state; nothing without an animator.
    void PlayAnimation(std::string_view state);
    // The transform of the n-th cached sprite renderer, or nullptr when out of range.
    [[nodiscard]] engine::Transform* GetSpriteTransform(int n) const;
    // Stop, age 0, deactivate: free for the next spawn.
    void Clean();

    [[nodiscard]] float Age() const { return age_; }
    [[nodiscard]] engine::ParticleSystem* Particles() const { return particles_.Get(); }

    float LifeTime = 10.0f;
    bool OneShot = false;
    std::string PoolKey;
    float SizeFactor = 1.0f;

    // Keys: "lifeTime", "oneShot", "poolKey", "sizeFactor".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    void Awake() override;
    void Update(const engine::FrameTime& time) override;

private:
    // Adds to the sorting order of every particle renderer and sprite renderer it cached.
    void RaiseSortingOrders(int by);

    float age_ = 0.0f;
    engine::Handle<engine::ParticleSystem> particles_;
    // The engine has no sprite renderer; trails and lines are its other sorted renderers and stand in for it.
    std::vector<engine::Handle<engine::ParticleSystem>> particleRenderers_;
    std::vector<engine::Handle<engine::ProceduralRenderer>> spriteRenderers_;
    engine::Transform* transform_ = nullptr;       // its own transform: lives exactly as long as this
    engine::Handle<ParticleTintCache> tintCache_;  // kept for templates that carry one; never read
    engine::Handle<engine::Animator> animator_;
};

}  // namespace game
