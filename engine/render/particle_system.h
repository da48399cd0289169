// engine/render/particle_system.h: the particle system component: emission by rate and bursts, start values,
// colour over lifetime and gravity, drawn as camera-facing quads (additive or alpha blended). It simulates on
// scaled time in Update, headless too, with its own seeded random stream, so a run repeats exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

// A value picked uniformly in [min, max] per particle; min == max is a constant.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a plain number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem final : public ComponentBase<ParticleSystem, ProceduralRenderer> {
public:
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 1;
    };
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color{1.0f};
    };

    [[nodiscard]] const char* TypeName() const override { return "ParticleSystem"; }

    // Play resumes a paused system or starts a stopped one from time 0; Stop ends emission and lets live
    // particles finish (clear also removes them); Pause freezes everything. withChildren also reaches every
    // particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    // Removes the live particles; emission state stays.
    void Clear(bool withChildren = true);
    // Back to time 0: no particles, bursts and the random stream from the start. Playing state stays.
    void Rewind(bool withChildren = true);
    // Advances by seconds as a frame would (for tests and warm starts); ignores the pause.
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] bool IsEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    [[nodiscard]] bool IsAlive() const { return emitting_ || !particles_.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] float Time() const { return time_; }  // seconds into the current cycle
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }

    // Main module.
    float duration = 5.0f;  // one cycle, seconds
    bool loop = true;
    bool playOnAwake = true;  // plays from time 0 each time it is enabled or its object activated
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    Color startColor{1.0f};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downward
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;  // 0: derived from the object's name, so copies of one effect agree
    // Emission and shape: particles leave the object's position inside a cone of shapeAngle degrees
    // around its +Z (180 is every direction).
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
    float shapeAngle = 25.0f;
    // Colour over lifetime: multiplies the start colour, from the first to the second over each life.
    bool colorOverLifetimeEnabled = false;
    Color colorOverLifetimeStart{1.0f};
    Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
    // Renderer.
    BlendMode blend = BlendMode::Additive;  // Additive or AlphaBlend
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // nullptr: the shared particle material for the blend mode

    // Keys: "duration", "loop", "playOnAwake", "startLifetime", "startSpeed", "startSize" (a number or
    // [min, max]), "startColor" [r,g,b,a], "gravityModifier", "maxParticles", "randomSeed", "rateOverTime",
    // "bursts" [{"time", "count"}], "shapeAngle", "colorOverLifetime" [[r,g,b,a], [r,g,b,a]], "blend"
    // ("Additive", "Alpha"), "sortingOrder".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;
    void AppendItems(const Camera& camera, std::vector<DrawItem>& out) const override;
    [[nodiscard]] std::size_t MaxItems() const override { return particles_.size(); }

private:
    template <class Fn>
    void ForEach(bool withChildren, Fn fn);
    void Step(float dt);
    void Emit(int count);
    void Reseed();
    [[nodiscard]] float Random01();
    [[nodiscard]] float Pick(const MinMax& range);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;     // fractional particles owed by the rate
    std::size_t nextBurst_ = 0;  // bursts sorted by time at play
    std::uint32_t rng_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace engine
