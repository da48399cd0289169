// engine/physics/physics.h: the world's physics: ray and sphere casts, the fixed step and contact events.
// One Bullet dynamics world per engine World (a world service). In a runtime it steps in the frame's
// FixedUpdate phase, after input and before Update: 0.02 s steps of scaled time (none at time scale 0), then
// poses written back, then trigger and collision callbacks. Queries sync moved transforms first, so a
// collider moved earlier in the same frame is found where it now is.
//   if (auto hit = engine::Physics::Of(world).SphereCast(ray.origin, 0.1f, ray.direction, 5000.0f, mask)) ...
// TODO: poses are not interpolated between steps, so at 60 frames a second a simulated body moves unevenly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"

namespace engine {

class World;
class Collider;
class GameObject;
class Runtime;
namespace detail {
class PhysicsScene;
}

// Whether a query reports trigger colliders.
enum class TriggerHits { Hit, Ignore };

struct RaycastHit {
    glm::vec3 point{0.0f};   // world space, on the collider's surface
    glm::vec3 normal{0.0f};  // world space, away from the collider
    float distance = 0.0f;  // along the direction from the origin (for a sphere cast: of the sphere's centre)
    Collider* collider = nullptr;  // valid for the frame of the query
    int layer = 0;                 // the collider object's layer
    [[nodiscard]] GameObject& GetGameObject() const;
};

struct PhysicsSettings {
    float fixedDeltaSeconds = 0.02f;  // scaled seconds per step
    int maxStepsPerFrame = 17;        // a frame never runs more (about a third of a second at scale 1)
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The world's physics (a world service). Inside a runtime, the first call also hooks the fixed step
    // into that runtime's frame.
    [[nodiscard]] static Physics& Of(World& world);

    // Queries. Direction need not be normalised (a zero direction hits nothing). Colliders the ray or the
    // sphere starts inside are skipped. mask holds LayerBit(layer) of the layers to hit.
    [[nodiscard]] std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance, std::uint32_t mask = kAllLayers,
                                                    TriggerHits triggers = TriggerHits::Hit);
    [[nodiscard]] std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius,
                                                       const glm::vec3& direction, float maxDistance,
                                                       std::uint32_t mask = kAllLayers,
                                                       TriggerHits triggers = TriggerHits::Hit);
    // Every hit, nearest first, one per collider. The out forms reuse the caller's vector.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                     float maxDistance, std::uint32_t mask = kAllLayers,
                                                     TriggerHits triggers = TriggerHits::Hit);
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::uint32_t mask, TriggerHits triggers, std::vector<RaycastHit>& out);
    [[nodiscard]] std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                                        const glm::vec3& direction, float maxDistance,
                                                        std::uint32_t mask = kAllLayers,
                                                        TriggerHits triggers = TriggerHits::Hit);
    void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       std::uint32_t mask, TriggerHits triggers, std::vector<RaycastHit>& out);

    // Layer-pair collision matrix for the simulation and contact events (queries use their mask).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    [[nodiscard]] const PhysicsSettings& Settings() const { return settings_; }
    void SetSettings(const PhysicsSettings& settings);

    // The frame's fixed steps for a scaled frame delta: returns the number of steps run. The runtime hook
    // calls it; tests without a runtime call it themselves.
    int Advance(float scaledDeltaSeconds);
    // One fixed step now (sync, simulate, write back, callbacks), whatever the accumulator holds.
    void Step();
    // Pushes moved transforms and changed shapes to Bullet; queries and steps call it themselves.
    void SyncTransforms();

    // Number of colliders in the simulation (tests, benchmarks).
    [[nodiscard]] int ColliderCount() const;
    [[nodiscard]] std::int64_t StepCount() const { return steps_; }

    // For the physics module's components.
    [[nodiscard]] detail::PhysicsScene& Scene() { return *scene_; }

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
    PhysicsSettings settings_;
    float accumulator_ = 0.0f;
    std::int64_t steps_ = 0;
    std::shared_ptr<void> frameHook_;
};

// Registers the physics components with the component registry and installs the layer names (idempotent).
void RegisterPhysicsComponents();

}  // namespace engine
