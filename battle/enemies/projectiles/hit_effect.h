// battle/enemies/projectiles/hit_effect.h: sits on every pooled particle effect of the enemy service and
// hands the effect back after its lifetime.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "engine/time/timer_queue.h"

namespace game {

class IEnemyUnitHost;

class HitEffect final : public engine::ComponentBase<HitEffect, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "HitEffect"; }
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }

    // Keys: "lifetime" (seconds, default 1), "particles" (child path, default the first particle system at
    // or below the object).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

    // Restarts the particles and the lifetime; the effect goes back to its pool a lifetime after the last
    // call.
    void Play();
    void RecycleLater() { Play(); }
    void OnDisable() override;
    void OnDestroy() override;

    engine::Handle<engine::ParticleSystem> Particles;
    float Lifetime = 1.0f;
    engine::Timer RecycleTimer;

private:
    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pools
};

}  // namespace game
