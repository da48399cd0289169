// engine/nav/nav_agent.h: a component that walks its object over the world's nav mesh.
// Enabling it snaps the object onto the mesh; SetDestination plans the path at once; the world's Navigation
// moves it each frame. On arrival within stoppingDistance the velocity is zero and HasPath() false in that
// same frame. Template "NavAgent" keys: speed, angularSpeed, acceleration, stoppingDistance, autoBraking,
// radius, height, updateRotation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/nav/navigation.h"

namespace engine {

class NavAgent final : public ComponentBase<NavAgent> {
public:
    float speed = 3.5f;             // top speed, metres per second
    float angularSpeed = 120.0f;    // turn rate of the object toward its heading, degrees per second
    float acceleration = 8.0f;      // metres per second squared, speeding up and braking (0: instant)
    float stoppingDistance = 0.0f;  // arrival when this near the destination along the path, metres
    bool autoBraking = true;        // slow down to arrive instead of stopping from full speed
    float radius = 0.5f;            // the mesh keeps the radius it was baked for clear; kept for callers
    float height = 2.0f;
    bool updateRotation = true;  // off: the agent never turns its object (its owner turns it)
    bool isStopped = false;      // true holds the agent still and keeps its path; false walks on

    NavAgent() = default;
    NavAgent(const NavAgent& other);  // copies the settings; the copy snaps onto the mesh when enabled
    [[nodiscard]] const char* TypeName() const override { return "NavAgent"; }

    // Plans a path to the mesh point nearest to target, replacing the current one. Partial paths are kept
    // (PathStatus() says so). False, with no path, when the agent or the target is off the mesh.
    bool SetDestination(const glm::vec3& target);
    // Moves the agent to the mesh point nearest to position and drops its path. False when none is near.
    bool Warp(const glm::vec3& position);
    // Drops the path: the agent stands where it is.
    void ResetPath();

    [[nodiscard]] bool HasPath() const { return hasPath_; }
    // Metres left along the path; 0 without a path.
    [[nodiscard]] float RemainingDistance() const;
    // World velocity of the last step, metres per second; zero when stopped, arrived or without a path.
    [[nodiscard]] glm::vec3 Velocity() const { return velocity_; }
    [[nodiscard]] glm::vec3 Destination() const { return destination_; }
    [[nodiscard]] NavPathStatus PathStatus() const { return status_; }
    [[nodiscard]] bool IsOnNavMesh() const { return onMesh_; }
    // The corners still ahead, the next one first.
    [[nodiscard]] std::vector<glm::vec3> PathCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    friend class Navigation;
    // Places the agent on the mesh point nearest to `near`; false (off the mesh) when none is near.
    bool Place(Navigation& nav, const glm::vec3& near);
    // Snaps again when the mesh changed or its object was moved by someone else since the last step.
    bool EnsurePlaced(Navigation& nav);
    bool Plan(Navigation& nav, const glm::vec3& target);
    void Step(Navigation& nav, float deltaSeconds);
    void Arrive();
    void TurnToward(const glm::vec3& heading, float deltaSeconds);
    void WarnOnce(const std::string& line);

    bool listed_ = false;
    bool warned_ = false;  // a failure was logged since the last successful placement or plan
    bool onMesh_ = false;
    bool hasPath_ = false;
    std::uint32_t meshGeneration_ = 0;
    std::uint64_t polyRef_ = 0;
    glm::vec3 position_{0.0f};  // on the mesh; the object's position after each step
    glm::vec3 destination_{0.0f};
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners_;
    std::vector<float> toEnd_;  // path length from each corner to the end
    std::size_t nextCorner_ = 0;
    float currentSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

// Registers NavAgent with the component registry (safe to call twice).
void RegisterNavComponents();

}  // namespace engine
