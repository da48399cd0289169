// tests/engine/physics/physics_fixture.h: small scenes for the physics tests (boxes, spheres, a floor).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// Size is the full edge length, so a box of size 1 at z = 5 has its faces at 4.5 and 5.5. The
// layer must be a name that LayerFromName knows: the optional is dereferenced unchecked, which is
// undefined when it is empty.
inline engine::GameObject& MakeBox(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size = glm::vec3(1.0f), const char* layer = "Default") {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.SetLayer(*engine::LayerFromName(layer));
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
}

// The same rule for the layer name holds as in MakeBox. A radius of 0.25 at z = 4.5 spans 4.25 to
// 4.75.
inline engine::GameObject& MakeSphere(const std::string& name, const glm::vec3& position, float radius,
                                      const char* layer = "Default") {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.SetLayer(*engine::LayerFromName(layer));
    go.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return go;
}

// Counts the contact callbacks its object receives.
class ContactCounter final : public engine::Behaviour {
public:
    int triggerEnter = 0;
    int triggerExit = 0;
    int collisionEnter = 0;
    int collisionExit = 0;
    // Written by both enter callbacks and left alone by the exits, so it names the latest contact
    // to begin even after that contact has ended. It is a string of its own, not a pointer to the
    // other object.
    std::string lastOther;
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnter;
        lastOther = other.GetGameObject().Name();
    }
    void OnTriggerExit(engine::Collider& /*other*/) override { ++triggerExit; }
    void OnCollisionEnter(engine::Collider& other) override {
        ++collisionEnter;
        lastOther = other.GetGameObject().Name();
    }
    void OnCollisionExit(engine::Collider& /*other*/) override { ++collisionExit; }
};

}  // namespace physics_test
