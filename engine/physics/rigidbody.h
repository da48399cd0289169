// engine/physics/rigidbody.h: a simulated body for the collider on the same object. Forces act on the next
// fixed step; the step writes the pose back to the transform; moving the transform teleports the body.
// Template keys: "Rigidbody" {mass, useGravity, isKinematic, freezeRotation}.
// The body's shape is the first collider on the same object.
// TODO: a rigid body without a collider on its own object is not simulated, and colliders on child objects
// do not join their parent's body (they follow it as plain colliders).
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace engine {

class Collider;
class ReadContext;

enum class ForceMode {
    Force,           // newtons: Δv = F·dt/m over the next step
    Acceleration,    // m/s²: Δv = a·dt over the next step, whatever the mass
    Impulse,         // N·s: Δv = J/m at once
    VelocityChange,  // m/s: Δv at once, whatever the mass
};

class Rigidbody final : public ComponentBase<Rigidbody> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Rigidbody"; }

    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float kilograms);  // values <= 0 read as 0.001
    [[nodiscard]] bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body follows its transform and pushes simulated bodies; forces do nothing.
    [[nodiscard]] bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    [[nodiscard]] bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    // World-space velocities (m/s, rad/s); 0 without a collider or while disabled.
    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Whether the body sleeps (came to rest); a force or velocity wakes it.
    [[nodiscard]] bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    [[nodiscard]] Collider* BodyCollider() const;
    void Apply();  // pushes the settings to the Bullet body, if there is one

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
};

}  // namespace engine
