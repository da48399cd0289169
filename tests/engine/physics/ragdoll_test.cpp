/*
 * Pushes a five-part soldier over, waits for it to settle and blends it back, comparing its bones
 * with the pose taken before the fall. Other tests switch the body off while it is down or
 * blending, time repeated pushes, and move a spring-bone chain. A Runtime is made before the
 * objects and stepped once before the ragdoll is used, since that first step resolves its bones.
 * Frames last 0.02 s throughout, so the time limits are written as frame counts.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/physics/ragdoll.h"
#include "engine/physics/spring_bone.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Ragdoll;
using engine::RagdollJoint;
using engine::RagdollPart;
using engine::RagdollShape;
using engine::Transform;

// The position is relative to the parent, so bone heights add up down the chain: the soldier's
// head stands at 1.0 + 0.1 + 0.45 = 1.55.
engine::GameObject& Bone(const char* name, Transform& parent, const glm::vec3& local) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(local);
    // The index of \"FoeNpc\", the layer that the ray at the fallen body is limited to.
    go.SetLayer(10);
    return go;
}

// A primitive soldier: hips, spine, head and two legs, standing on a floor.
struct Soldier {
    // The pointers do not own anything: the objects belong to the world that is current when the
    // constructor runs, so a Soldier must not be used after its Runtime is gone.
    engine::GameObject* root = nullptr;
    engine::GameObject* head = nullptr;
    Ragdoll* ragdoll = nullptr;
    engine::Collider* headHitbox = nullptr;
    engine::Collider* bodyCapsule = nullptr;

    Soldier() {
        root = &engine::GameObject::Create("Soldier");
        root->SetLayer(10);
        auto& capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0, 0.9f, 0});
        capsule.SetHeight(1.8f);
        capsule.SetRadius(0.3f);
        bodyCapsule = &capsule;
        Transform& hips = Bone("Hips", root->GetTransform(), {0, 1.0f, 0}).GetTransform();
        Transform& spine = Bone("Spine", hips, {0, 0.1f, 0}).GetTransform();
        head = &Bone("Head", spine, {0, 0.45f, 0});
        Bone("LeftLeg", hips, {-0.15f, -0.05f, 0});
        Bone("RightLeg", hips, {0.15f, -0.05f, 0});
        // The hitbox sits on the head bone itself, so it moves with the bone and can be traced
        // back to a ragdoll part. The capsule on the root has no such part.
        auto& hitbox = head->AddComponent<engine::SphereCollider>();
        hitbox.SetRadius(0.15f);
        headHitbox = &hitbox;

        ragdoll = &root->AddComponent<Ragdoll>();
        const auto part = [](const char* bone, RagdollShape shape, glm::vec3 center, glm::vec3 size,
                             float mass, int parent, RagdollJoint joint, glm::vec3 axis) {
            RagdollPart p;
            p.bone = bone;
            p.shape = shape;
            p.center = center;
            p.size = size;
            p.mass = mass;
            p.parent = parent;
            p.joint = joint;
            p.jointAxis = axis;
            return p;
        };
        // The order matters: the parent argument is an index into this list, -1 marks the root
        // part, and each parent stands before its children. The tests also push the head as part 2
        // and read exactly five parts, so a new or moved entry changes those numbers too. Bone
        // paths start below the soldier's root.
        ragdoll->parts = {
            part("Hips", RagdollShape::Box, {0, 0, 0}, {0.35f, 0.2f, 0.2f}, 3, -1, RagdollJoint::ConeTwist,
                 {0, 1, 0}),
            part("Hips/Spine", RagdollShape::Capsule, {0, 0.2f, 0}, {0.12f, 0.4f, 0}, 3, 0,
                 RagdollJoint::ConeTwist, {0, 1, 0}),
            part("Hips/Spine/Head", RagdollShape::Sphere, {0, 0.1f, 0}, {0.12f, 0, 0}, 1, 1,
                 RagdollJoint::ConeTwist, {0, 1, 0}),
            part("Hips/LeftLeg", RagdollShape::Capsule, {0, -0.45f, 0}, {0.08f, 0.9f, 0}, 2, 0,
                 RagdollJoint::Hinge, {1, 0, 0}),
            part("Hips/RightLeg", RagdollShape::Capsule, {0, -0.45f, 0}, {0.08f, 0.9f, 0}, 2, 0,
                 RagdollJoint::Hinge, {1, 0, 0}),
        };
    }
};

struct LocalPose {
    glm::vec3 position;
    glm::quat rotation;
};

// Reads the bones through PartBone, so it may only be called once they are resolved. Local values
// are compared because they show whether each joint is back in its pose, wherever the parent bones
// are.
std::array<LocalPose, 5> PoseOf(const Ragdoll& ragdoll) {
    std::array<LocalPose, 5> pose{};
    for (int i = 0; i < 5; ++i)
        pose[i] = {ragdoll.PartBone(i)->LocalPosition(), ragdoll.PartBone(i)->LocalRotation()};
    return pose;
}

TEST(Ragdoll, APushAtTheHeadSettlesAndBlendsBackToThePoseWithinAQuarterSecond) {
    engine::Runtime runtime({.headless = true, .fixedDeltaSeconds = 1.0 / 50.0});
    physics_test::MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, "FloorLand");
    Soldier soldier;
    runtime.Step();  // Start resolves the bones
    ASSERT_NE(soldier.ragdoll->PartBone(2), nullptr);
    EXPECT_EQ(soldier.ragdoll->PartIndexOf(*soldier.headHitbox), 2);
    EXPECT_EQ(soldier.ragdoll->PartIndexOf(*soldier.bodyCapsule), std::nullopt);
    const auto found = Ragdoll::FindPart(*soldier.headHitbox);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->first, soldier.ragdoll);
    // Taken before the first push; this is the pose that the blend must bring back.
    const std::array<LocalPose, 5> animated = PoseOf(*soldier.ragdoll);
    const glm::vec3 headStart = soldier.head->GetTransform().Position();

    const int hitParts[] = {2};
    soldier.ragdoll->StartRagdoll(hitParts, {0, 0, 10}, {0, 0, 10}, true);
    EXPECT_TRUE(soldier.ragdoll->IsRagdolling());
    runtime.Step();
    const glm::vec3 afterOneStep = soldier.head->GetTransform().Position();
    // A second hit inside the hit interval does not push again.
    soldier.ragdoll->StartRagdoll(hitParts, {0, 500, 0}, {0, 500, 0}, true);
    runtime.Step();
    // Only 0.02 s have passed since the first push, so an upward push of 500 must be dropped. Had
    // it counted, the head would have shot up past this small margin.
    EXPECT_LT(soldier.head->GetTransform().Position().y, afterOneStep.y + 0.05f);
    EXPECT_GT(soldier.head->GetTransform().Position().z, headStart.z);

    int frames = 0;
    // The cap of 500 frames is 10 s, so a body that never rests fails the test instead of hanging
    // it.
    while (!soldier.ragdoll->IsSettled() && frames < 500) {
        runtime.Step();
        ++frames;
    }
    EXPECT_LT(frames, 500) << "the ragdoll never came to rest";
    EXPECT_LT(soldier.head->GetTransform().Position().y, 0.6f);  // it fell
    EXPECT_GT(soldier.head->GetTransform().Position().y, 0.0f);  // onto the floor, not through it
    // The hitbox on the head bone followed the part, so shots find the body where it lies.
    const glm::vec3 head = soldier.head->GetTransform().Position();
    // Starts 3 above the head and looks straight down. The mask leaves the floor out, so a hit has
    // to come from the soldier, and it must be the head hitbox rather than the root capsule.
    const auto hit =
        engine::Physics::Of(runtime.GetWorld())
            .Raycast(head + glm::vec3(0, 3, 0), {0, -1, 0}, 10.0f, engine::LayerMask({"FoeNpc"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, soldier.headHitbox);

    soldier.ragdoll->BlendToAnimation();
    EXPECT_FALSE(soldier.ragdoll->IsRagdolling());
    EXPECT_TRUE(soldier.ragdoll->IsBlending());
    // Twelve frames would be 0.24 s, just short of a quarter second; the thirteenth passes it.
    for (int i = 0; i < 13; ++i) runtime.Step();  // 0.26 s
    EXPECT_FALSE(soldier.ragdoll->IsBlending());
    const std::array<LocalPose, 5> back = PoseOf(*soldier.ragdoll);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(back[i].position - animated[i].position), 0.0f, 1e-4f);
        // The absolute value accepts a quaternion of either sign, since both stand for the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(back[i].rotation, animated[i].rotation)), 1.0f, 1e-4f);
    }
    // Kinematic again: further steps leave the pose alone.
    for (int i = 0; i < 10; ++i) runtime.Step();
    // Measured in world space, this also catches a root or parent bone that was left displaced.
    EXPECT_NEAR(glm::length(soldier.head->GetTransform().Position() - headStart), 0.0f, 1e-4f);
}

// A pooled body is switched off while it still lies as a ragdoll (or is blending back): whenever it comes
// back, it stands in its pose, with its head hitbox where the pose puts it, not on the floor.
TEST(Ragdoll, SwitchedOffWhileDownOrBlendingItComesBackStanding) {
    // -1: switched off lying; else switched off that many frames into the blend.
    for (const int blendFrames : {-1, 0, 5}) {
        SCOPED_TRACE(blendFrames);
        engine::Runtime runtime({.headless = true, .fixedDeltaSeconds = 1.0 / 50.0});
        physics_test::MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, "FloorLand");
        Soldier soldier;
        runtime.Step();
        const glm::vec3 headStart = soldier.head->GetTransform().Position();
        const int hitParts[] = {2};
        soldier.ragdoll->StartRagdoll(hitParts, {0, 0, 10}, {0, 0, 10}, true);
        // Two seconds of falling; the assertion after it makes sure that the switch-off really
        // meets a body on the ground.
        for (int i = 0; i < 100; ++i) runtime.Step();
        ASSERT_LT(soldier.head->GetTransform().Position().y, 0.6f) << "the body fell";
        if (blendFrames >= 0) {
            soldier.ragdoll->BlendToAnimation();
            // Five frames are 0.1 s, so the blend is still under way when the body is switched
            // off; with 0 it has only been asked for.
            for (int i = 0; i < blendFrames; ++i) runtime.Step();
        }
        soldier.root->SetActive(false);
        EXPECT_FALSE(soldier.ragdoll->IsRagdolling());
        EXPECT_FALSE(soldier.ragdoll->IsBlending());
        // The pool's own call after the switch-off finds nothing left to blend.
        soldier.ragdoll->BlendToAnimation();
        soldier.root->SetActive(true);
        // The step gives the ragdoll and the physics their chance to write a pose, so one left
        // over from the fall would show in the checks below.
        runtime.Step();
        EXPECT_NEAR(glm::length(soldier.head->GetTransform().Position() - headStart), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(soldier.headHitbox->GetTransform().Position() - headStart), 0.0f, 1e-4f);
    }
}

// The hit-interval flag: a second push within 0.1 s is ignored unless the caller skips the check.
TEST(Ragdoll, ASecondPushInsideTheHitIntervalIsIgnoredOnlyWhenChecked) {
    struct Case {
        bool check;
        int framesBetween;  // 0.02 s each
        bool pushed;
    };
    // The interval is 0.1 s. Three frames are 0.06 s, so the push is refused; six are 0.12 s, so
    // it goes through. With the check off, even a push in the same frame counts.
    const Case cases[] = {{true, 0, false}, {true, 3, false}, {false, 0, true}, {true, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.check << " " << c.framesBetween);
        engine::Runtime runtime({.headless = true, .fixedDeltaSeconds = 1.0 / 50.0});
        // Without gravity the head's height changes only through the pushes and the joints, so a
        // rise can be put down to the second push.
        engine::Physics::Of(runtime.GetWorld()).SetSettings({.gravity = glm::vec3(0.0f)});
        Soldier soldier;
        runtime.Step();
        const int head[] = {2};
        // Pushes along z, which leaves the height for the second push to change.
        soldier.ragdoll->StartRagdoll(head, {0, 0, 1}, {0, 0, 0}, true);
        for (int i = 0; i < c.framesBetween; ++i) runtime.Step();
        const float before = soldier.head->GetTransform().Position().y;
        soldier.ragdoll->StartRagdoll(head, {0, 20, 0}, {0, 0, 0}, c.check);
        runtime.Step();
        runtime.Step();
        // A rise of 0.05 in two frames (0.04 s) takes more than 1.25 units per second, well above
        // small joint movements.
        const bool rose = soldier.head->GetTransform().Position().y > before + 0.05f;
        EXPECT_EQ(rose, c.pushed);
    }
}

TEST(SpringBone, ALinkLagsBehindAMoveThenSettlesAndRestsWhenSwitchedOff) {
    engine::Runtime runtime({.headless = true, .fixedDeltaSeconds = 1.0 / 50.0});
    engine::GameObject& root = engine::GameObject::Create("Tail");
    engine::GameObject& a = engine::GameObject::Create("A", &root.GetTransform());
    a.GetTransform().SetLocalPosition({0, 0, -0.5f});
    engine::GameObject& b = engine::GameObject::Create("B", &a.GetTransform());
    b.GetTransform().SetLocalPosition({0, 0, -0.5f});
    auto& spring = root.AddComponent<engine::SpringBone>();
    // Counts A and B, not the root that carries the component, and is already right before the
    // first step.
    EXPECT_EQ(spring.LinkCount(), 2);
    runtime.Step();
    root.GetTransform().SetPosition({2, 0, 0});
    runtime.Step();
    // A rigid child would be at x = 2 at once.
    EXPECT_LT(b.GetTransform().Position().x, 1.9f);  // it lags
    for (int i = 0; i < 200; ++i) runtime.Step();
    EXPECT_NEAR(b.GetTransform().Position().x, 2.0f, 0.01f);
    // The link keeps its length of 0.5: the chain swings and does not stretch.
    EXPECT_NEAR(glm::length(b.GetTransform().Position() - a.GetTransform().Position()), 0.5f, 1e-3f);
    root.GetTransform().SetPosition({5, 0, 0});
    runtime.Step();
    spring.SetEnabled(false);
    // No step runs after the switch-off, so the rest offset must already hold when SetEnabled
    // returns.
    EXPECT_EQ(b.GetTransform().LocalPosition(), glm::vec3(0, 0, -0.5f));
}

}  // namespace
