/*
 * Carries a rigid body's settings and its calls for motion over to the Bullet body owned by the
 * collider on the same object. Mass, gravity and kinematic changes are stored here and mark that
 * body for rebuilding, while velocities, forces and the rotation freeze act on the live body at
 * once. Those direct calls go through SimulatedBody, so without a simulated body the reads give
 * zero or false and the pushes do nothing.
 */
#include "engine/physics/rigidbody.h"

#include <nlohmann/json.hpp>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_scene.h"

namespace engine {
namespace {

// Sync runs before the simulated flag is read, so the answer reflects settings changed just before
// the call. Even the const getters can therefore complete a pending rebuild.
btRigidBody* SimulatedBody(Collider* c) {
    if (c == nullptr || c->Body() == nullptr) return nullptr;
    c->Body()->Sync();  // a body still waiting for its shape gets it before it is pushed
    return c->Body()->simulated ? c->Body()->body.get() : nullptr;
}

}  // namespace

Collider* Rigidbody::BodyCollider() const {
    return GetGameObject().GetComponent<Collider>();
}

void Rigidbody::Apply() {
    Collider* c = BodyCollider();
    if (c != nullptr && c->Body() != nullptr) c->Body()->MarkShapeDirty();
}

void Rigidbody::SetMass(float kilograms) {
    // The test is written so that NaN also falls to 0.001: SetMass(-5) and SetMass(NaN) both store
    // 0.001.
    mass_ = kilograms > 0.0f ? kilograms : 0.001f;
    Apply();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Apply();
}

void Rigidbody::SetKinematic(bool on) {
    isKinematic_ = on;
    Apply();
}

void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (btRigidBody* b = SimulatedBody(BodyCollider())) {
        b->setAngularFactor(on ? 0.0f : 1.0f);
        // A zero angular factor stops torques from adding spin but leaves the present spin
        // running, so it is cleared here.
        if (on) b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* b = SimulatedBody(BodyCollider());
    return b != nullptr ? detail::ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (btRigidBody* b = SimulatedBody(BodyCollider())) {
        b->setLinearVelocity(detail::ToBt(v));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* b = SimulatedBody(BodyCollider());
    return b != nullptr ? detail::ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* b = SimulatedBody(BodyCollider())) {
        // The factor is 0 while rotation is frozen, which turns the requested spin into zero.
        b->setAngularVelocity(detail::ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = SimulatedBody(BodyCollider());
    if (b == nullptr) return;
    const btVector3 f = detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on 2 kg
            // applies 6 N.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f);
            break;
    }
    // A sleeping body is not integrated, so the push would have no effect until something else
    // woke it.
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = SimulatedBody(BodyCollider());
    // VelocityChange below writes the angular velocity without the angular factor, so a frozen
    // body has to leave here.
    if (b == nullptr || freezeRotation_) return;
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // An angular acceleration whatever the inertia: torque = I·α in the body's frame.
            const btMatrix3x3 toWorld = b->getWorldTransform().getBasis();
            // The transpose of a rotation is its inverse. In the body's frame the inertia is one
            // number per axis, so the product is component by component: 3 rad/s² about an axis of
            // inertia 2 needs torque 6.
            const btVector3 local = toWorld.transpose() * t;
            const btVector3 inertia = b->getLocalInertia();
            b->applyTorque(toWorld * (local * inertia));
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = SimulatedBody(BodyCollider());
    return b != nullptr && !b->isActive();
}

void Rigidbody::OnEnable() {
    Apply();
}

void Rigidbody::OnDisable() {
    Apply();
}

void Rigidbody::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "mass", mass_, ctx);
    // Also catches NaN. Unlike SetMass, a bad template value becomes 1.
    if (!(mass_ > 0.0f)) {
        ctx.Warn("rigid body 'mass' must be above 0; using 1");
        mass_ = 1.0f;
    }
    detail::ReadBool(props, "useGravity", useGravity_, ctx);
    detail::ReadBool(props, "isKinematic", isKinematic_, ctx);
    detail::ReadBool(props, "freezeRotation", freezeRotation_, ctx);
    Apply();
}

}  // namespace engine
