/*
 * Simulates particles on the CPU and turns the live ones into camera-facing quads. Update advances
 * the system through Step, which ages, removes and moves particles and then calls Emit for the
 * rate and the due bursts; AppendItems only reads the result. emitting_ says whether new particles
 * appear, playing_ lasts until the live ones are gone too unless Stop ends both at once, and
 * paused_ holds Update back. Rewind reseeds the random generator, so the same settings and steps
 * after it repeat the same spread.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

void ReadMinMax(const nlohmann::json& j, const char* key, MinMax& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        out = MinMax(it->get<float>());
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = MinMax((*it)[0].get<float>(), (*it)[1].get<float>());
    } else {
        ctx.Warn(std::string("'") + key + "' is not a number or [min, max]; keeping the default");
    }
}

}  // namespace

// Runs fn on this system first, then on those below it. The child query may return this component
// as well, and the check keeps fn from running on it twice.
template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (child != this) fn(*child);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        // A system that is already emitting is only unpaused and keeps its place in the cycle.
        // Otherwise a new cycle starts, with live particles left alone. Step walks bursts with one
        // cursor, so they must be in time order: a burst at 0.5 listed before one at 0.2 would
        // hold it back.
        if (!ps.emitting_) {
            ps.time_ = 0.0f;
            ps.nextBurst_ = 0;
            ps.emitCarry_ = 0.0f;
            std::stable_sort(ps.bursts.begin(), ps.bursts.end(),
                             [](const Burst& a, const Burst& b) { return a.time < b.time; });
        }
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.paused_ = false;
    });
}

// Without clear, live particles finish their lives, since Update keeps stepping while there are
// any.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.paused_ = false;
        if (clear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Rewind(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.time_ = 0.0f;
        ps.nextBurst_ = 0;
        ps.emitCarry_ = 0.0f;
        ps.Reseed();
    });
}

// Goes straight to Step, so it also advances a paused system.
void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0.0f) Step(seconds);
}

void ParticleSystem::OnEnable() {
    ProceduralRenderer::OnEnable();
    if (playOnAwake) {
        Rewind(false);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Update(const FrameTime& time) {
    if (paused_ || (!emitting_ && particles_.empty())) return;  // idle systems cost nothing
    if (time.deltaSeconds > 0.0f) Step(time.deltaSeconds);
}

void ParticleSystem::Step(float dt) {
    // Ageing and movement come before emission, so a new particle is neither aged nor moved in the
    // step that creates it.
    for (Particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    const glm::vec3 fall(0.0f, -kGravity * gravityModifier * dt, 0.0f);
    for (Particle& p : particles_) {
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    time_ += dt;
    // The fraction carries over to later steps: at rate 10 and dt 0.016 each step adds 0.16, so
    // the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitCarry_ += std::max(rateOverTime, 0.0f) * dt;
    const int fromRate = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(fromRate);
    Emit(fromRate);
    // The lower limit lets the loop below finish, since it subtracts cycle until time_ falls under
    // it.
    const float cycle = std::max(duration, 0.01f);
    for (;;) {
        // With a looping cycle of 1 and time_ going from 0.9 to 1.2, this first fires the bursts
        // up to 1; then time_ becomes 0.2 and those up to 0.2 fire. A burst timed after the
        // cycle's end is not reached.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, cycle)) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        if (time_ < cycle) break;
        if (!loop) {
            time_ = cycle;
            emitting_ = false;
            break;
        }
        time_ -= cycle;  // the next cycle's bursts up to the new time fire on the next pass
        nextBurst_ = 0;
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    const float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * kPi / 180.0f);
    // Particles over maxParticles are dropped, not put off until there is room.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the
        // cone's solid angle. shapeAngle 0 gives cosMax = 1 and thus only +Z; 180 gives -1 and a
        // full sphere.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * 2.0f * kPi;
        const glm::vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        // The order of the draws decides which values a seed gives, so reordering these lines
        // changes the effect. A range with equal ends draws none.
        p.velocity = rotation * dir * Pick(startSpeed);
        // A lifetime above zero keeps age / lifetime finite in AppendItems.
        p.lifetime = std::max(Pick(startLifetime), 0.001f);
        p.size = Pick(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Reseed() {
    std::uint32_t seed = randomSeed;
    if (seed == 0) {
        seed = 2166136261u;  // FNV-1a over the name
        for (const char c : GetGameObject().Name()) seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    // xorshift never leaves 0, so a state of 0 is replaced.
    rng_ = seed != 0 ? seed : 1u;
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;  // xorshift32: the same numbers on every platform
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

float ParticleSystem::Pick(const MinMax& range) {
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::AppendItems(const Camera& camera, std::vector<DrawItem>& out) const {
    if (particles_.empty()) return;
    const Material* m = material != nullptr ? material.get() : Materials::ParticleMaterial(blend).get();
    const Mesh* quad = Mesh::Primitive(PrimitiveType::Quad).get();
    // The quad's front is -Z, so giving it the camera's own rotation turns that front back toward
    // a camera looking along +Z.
    const glm::mat4 facing = glm::mat4_cast(camera.GetTransform().Rotation());
    const int layer = GetGameObject().Layer();
    for (const Particle& p : particles_) {
        Color tint = p.color;
        if (colorOverLifetimeEnabled) {
            tint *= glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
        }
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), p.position) * facing, glm::vec3(p.size));
        out.push_back({.mesh = quad,
                       .material = m,
                       .model = model,
                       .layer = layer,
                       .tint = tint,
                       .sortingOrder = sortingOrder});
    }
}

void ParticleSystem::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "duration", duration, ctx);
    detail::ReadBool(props, "loop", loop, ctx);
    detail::ReadBool(props, "playOnAwake", playOnAwake, ctx);
    ReadMinMax(props, "startLifetime", startLifetime, ctx);
    ReadMinMax(props, "startSpeed", startSpeed, ctx);
    ReadMinMax(props, "startSize", startSize, ctx);
    detail::ReadVec4(props, "startColor", startColor, ctx);
    detail::ReadFloat(props, "gravityModifier", gravityModifier, ctx);
    long long number = maxParticles;
    detail::ReadInt(props, "maxParticles", number, ctx);
    // The clamp works on the long long, so a huge number cannot wrap when narrowed to int.
    maxParticles = static_cast<int>(std::clamp(number, 0LL, 100000LL));
    number = randomSeed;
    detail::ReadInt(props, "randomSeed", number, ctx);
    randomSeed = static_cast<std::uint32_t>(number);
    detail::ReadFloat(props, "rateOverTime", rateOverTime, ctx);
    detail::ReadFloat(props, "shapeAngle", shapeAngle, ctx);
    number = sortingOrder;
    detail::ReadInt(props, "sortingOrder", number, ctx);
    sortingOrder = static_cast<int>(number);
    if (auto it = props.find("bursts"); it != props.end()) {
        // A present key replaces the whole list, even when its value turns out not to be an array.
        bursts.clear();
        if (!it->is_array()) ctx.Warn("'bursts' is not an array; no bursts");
        for (const nlohmann::json& b : it->is_array() ? *it : nlohmann::json::array()) {
            Burst burst;
            if (!b.is_object()) {
                ctx.Warn("a burst is not an object; skipped");
                continue;
            }
            detail::ReadFloat(b, "time", burst.time, ctx);
            long long count = burst.count;
            detail::ReadInt(b, "count", count, ctx);
            burst.count = static_cast<int>(std::clamp(count, 0LL, 100000LL));
            bursts.push_back(burst);
        }
        std::stable_sort(bursts.begin(), bursts.end(),
                         [](const Burst& a, const Burst& b) { return a.time < b.time; });
    }
    if (auto it = props.find("colorOverLifetime"); it != props.end()) {
        if (it->is_array() && it->size() == 2) {
            // ReadVec4 looks values up by key, so the two array entries are wrapped in an object.
            const nlohmann::json pair = {{"from", (*it)[0]}, {"to", (*it)[1]}};
            detail::ReadVec4(pair, "from", colorOverLifetimeStart, ctx);
            detail::ReadVec4(pair, "to", colorOverLifetimeEnd, ctx);
            colorOverLifetimeEnabled = true;
        } else {
            ctx.Warn("'colorOverLifetime' is not two colours; left off");
        }
    }
    std::string mode;
    detail::ReadString(props, "blend", mode, ctx);
    if (mode == "Additive") {
        blend = BlendMode::Additive;
    } else if (mode == "Alpha" || mode == "AlphaBlend") {
        blend = BlendMode::AlphaBlend;
    } else if (!mode.empty()) {
        ctx.Warn("particle blend '" + mode + "' is unknown; additive");
    }
}

}  // namespace engine
