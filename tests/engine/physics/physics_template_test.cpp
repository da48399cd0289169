/*
 * Builds an enemy from JSON text and checks its components, the messages logged for bad fields and
 * the colliders that raycasts find, then does the same kind of ray check on a copy after the
 * source is destroyed. A second test lets contact callbacks destroy their own objects and throw in
 * the middle of a step. In both, the LogCapture is made before the code whose messages it has to
 * catch.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/spring_bone.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Physics;

// An enemy as a template writes it: a kinematic capsule body on "FoeNpc", a head hitbox and a ragdoll.
constexpr const char* kEnemy = R"({
  "name": "Enemy", "layer": "FoeNpc",
  "components": [
    {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1},
    {"type": "Rigidbody", "mass": 70, "isKinematic": true, "useGravity": false},
    {"type": "Ragdoll", "blendSeconds": 0.5,
     "parts": [{"bone": "Hips", "shape": "Box", "size": [0.3, 0.2, 0.2], "mass": 3},
               {"bone": "Hips/Head", "shape": "Sphere", "size": [0.12, 0, 0], "parent": 0, "joint": "Hinge"},
               {"bone": "Hips/Arm", "shape": "Blob", "parent": 5}]}
  ],
  "children": [{"name": "Hips", "layer": "FoeNpc", "transform": {"position": [0, 1, 0]},
                "children": [{"name": "Head", "layer": "FoeNpc", "transform": {"position": [0, 0.6, 0]},
                              "components": [{"type": "SphereCollider", "radius": "big", "isTrigger": false}]},
                             {"name": "Arm"}]},
               {"name": "Shield", "layer": "ShieldNpc",
                "components": [{"type": "BoxCollider", "center": [0, 1, 0.5], "size": [1, 2, -0.1], "enabled": false}]}]
})";

TEST(PhysicsTemplates, CollidersBodiesAndRagdollsReadFromTemplatesWithNamedLayers) {
    // The template names its components by type string, so the types are registered before it is
    // instantiated.
    engine::RegisterPhysicsComponents();
    engine::RegisterPhysicsComponents();  // idempotent
    engine::World world;
    engine::LogCapture log;
    const auto asset = std::make_shared<engine::TemplateAsset>("Enemy", nlohmann::json::parse(kEnemy));
    engine::InstantiateOptions at;
    at.position = glm::vec3(0, 0, 10);
    engine::GameObject& enemy = engine::Instantiate(*asset, nullptr, at);
    // Ties the layer name "FoeNpc" to index 10.
    EXPECT_EQ(enemy.Layer(), 10);
    EXPECT_TRUE(log.Contains("'radius' is not a number"));
    EXPECT_TRUE(log.Contains("size' is negative"));
    EXPECT_TRUE(log.Contains("shape 'Blob' is unknown"));

    auto* capsule = enemy.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    auto* body = enemy.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 70.0f);
    auto* ragdoll = enemy.GetComponent<engine::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    // The part with the unknown shape still takes its slot, so part indices keep matching the
    // order in the template.
    ASSERT_EQ(ragdoll->parts.size(), 3u);
    EXPECT_EQ(ragdoll->parts[1].joint, engine::RagdollJoint::Hinge);
    EXPECT_FLOAT_EQ(ragdoll->blendSeconds, 0.5f);
    const engine::GameObject* shield = enemy.GetTransform().Find("Shield") != nullptr
                                           ? &enemy.GetTransform().Find("Shield")->GetGameObject()
                                           : nullptr;
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->GetComponent<engine::BoxCollider>()->IsEnabled());

    Physics& physics = Physics::Of(world);
    const auto legs = physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f, engine::LayerMask({"FoeNpc"}));
    ASSERT_TRUE(legs.has_value());
    EXPECT_EQ(legs->collider, capsule);
    EXPECT_NEAR(legs->distance, 9.7f, 1e-3f);  // the capsule's front at radius 0.3
    // The head stands at y = 1.6, z = 10. Its \"big\" radius was refused, so the default 0.5 puts
    // its near side at z = 10.5, while the capsule reaches only about 10.28 at this height; the
    // ray therefore meets the head first.
    const auto hitbox = physics.Raycast({0, 1.6f, 20}, {0, 0, -1}, 100.0f);
    ASSERT_TRUE(hitbox.has_value());
    EXPECT_EQ(hitbox->GetGameObject().Name(), "Head");  // default radius 0.5 reaches past the capsule
    EXPECT_EQ(engine::Ragdoll::FindPart(*hitbox->collider)->second, 1);
    // The shield's box is centred on this ray's path at z = 10.5, so a miss shows that a disabled
    // collider is left out of queries.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, engine::LayerMask({"ShieldNpc"})).has_value());

    // A copy gets its own bodies: both are hit, each where it stands.
    engine::GameObject& copy = engine::Instantiate(enemy);
    copy.GetTransform().SetPosition({5, 0, 10});
    EXPECT_TRUE(physics.Raycast({5, 0.5f, 0}, {0, 0, 1}, 100.0f).has_value());
    EXPECT_TRUE(physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f).has_value());
    // Takes effect without a step or frame end: the very next ray at x = 0 finds nothing, while
    // the copy at x = 5 keeps its own colliders.
    engine::DestroyImmediate(&enemy);
    EXPECT_FALSE(physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f).has_value());
    EXPECT_TRUE(physics.Raycast({5, 0.5f, 0}, {0, 0, 1}, 100.0f).has_value());
}

// A bomb that destroys what it hit and itself from its callback, and a behaviour after it that throws:
// the step goes on safely and the thrower is switched off.
class DestroyOnContact final : public engine::Behaviour {
public:
    // Destroy only marks the objects; they stay usable for the behaviours called after this one
    // and are gone after EndFrame.
    void OnCollisionEnter(engine::Collider& other) override {
        engine::Destroy(&other.GetGameObject());
        engine::Destroy(&GetGameObject());
    }
};
class ThrowOnContact final : public engine::Behaviour {
public:
    void OnCollisionEnter(engine::Collider& /*other*/) override { throw std::runtime_error("boom"); }
};

TEST(PhysicsStep, CallbacksMayDestroyBothObjects) {
    engine::World world;
    physics_test::MakeBox("crate", {0, 0, 0}, glm::vec3(1.0f));
    engine::GameObject& bomb = physics_test::MakeSphere("bomb", {0, 1.0f, 0}, 0.25f);
    bomb.AddComponent<engine::Rigidbody>();
    bomb.AddComponent<DestroyOnContact>();
    // Added after DestroyOnContact, so its callback runs on a bomb already marked for destruction.
    auto& thrower = bomb.AddComponent<ThrowOnContact>();
    engine::LogCapture log;
    Physics& physics = Physics::Of(world);
    // The bomb's underside starts at 0.75 and the crate's top is at 0.5, a short fall. The loop
    // ends once the thrower is switched off, with 50 steps (1 s) as the limit.
    for (int i = 0; i < 50 && thrower.IsEnabled(); ++i) physics.Advance(0.02f);
    // Read before EndFrame, because the reference points into the bomb, which does not outlive
    // that call.
    EXPECT_FALSE(thrower.IsEnabled());
    EXPECT_TRUE(log.Contains("OnCollisionEnter of '' on 'bomb' threw: boom"));
    world.EndFrame();
    EXPECT_EQ(engine::GameObject::Find("bomb"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("crate"), nullptr);
    // Both colliders must have left the physics scene along with their objects.
    EXPECT_EQ(physics.ColliderCount(), 0);
}

}  // namespace
