// battle/player/visuals/bullet_hole.h: a hole stamped where a shot strikes armour; parks itself shortly
// after.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/time/timer_queue.h"

namespace game {

class BulletHole final : public engine::ComponentBase<BulletHole> {
public:
    BulletHole() = default;
    BulletHole(const BulletHole& other);
    [[nodiscard]] const char* TypeName() const override { return "BulletHole"; }

    // A random roll and a small offset (cosmetic stream), plays the particles and (re)starts the park timer.
    void Show();
    // Back under its park layer at the park position; cancels the park timer.
    void Park();

    [[nodiscard]] bool IsParkPending() const { return parkTimer_.IsValid() && !parkTimer_.IsDone(); }
    [[nodiscard]] engine::ParticleSystem* Particles() const { return particles_.Get(); }
    void SetParkLayer(engine::Transform* layer) { parkLayer_ = layer; }

    float parkDelay = 0.5f;  // seconds, scaled
    glm::vec3 parkPosition{10000.0f, 10000.0f, 10000.0f};

    // Keys: "parkDelay", "particles" (child path; the first particle system below when missing).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(particles_); }

    void Awake() override;
    void OnDestroy() override { parkTimer_.Cancel(); }

private:
    engine::Timer parkTimer_;
    engine::Handle<engine::ParticleSystem> particles_;
    engine::Handle<engine::Transform> parkLayer_;
};

}  // namespace game
