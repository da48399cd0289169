/*
 * Runs small scenes through the physics engine and checks velocities, poses, step counts and
 * contact callbacks against hand-worked values. A World or Runtime comes first in each test,
 * because MakeBox and MakeSphere take no world argument. Bodies and ContactCounter components are
 * then added before the steps they should witness. Most tests call Step or Advance directly; the
 * time-scale test goes through Runtime::Step, so the clock decides how many fixed steps run.
 */
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using physics_test::ContactCounter;
using physics_test::MakeBox;
using physics_test::MakeSphere;

constexpr float kStep = 0.02f;

Rigidbody& AddBody(engine::GameObject& go, float mass, bool gravity) {
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetUseGravity(gravity);
    return rb;
}

TEST(PhysicsStep, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        glm::vec3 applied;
        float mass;
        float afterCall;  // x velocity before any step
        float afterStep;  // x velocity after one step
    };
    // With 10 applied to mass 2, Force gives 10 * 0.02 / 2 = 0.1 and Acceleration, which leaves
    // mass out, gives 0.2, both only once a step runs. Impulse gives 10 / 2 = 5 and VelocityChange
    // 10, both before any step.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, 2.0f, 0.0f, 10.0f * kStep / 2.0f},  // F·dt/m on the next step
        {ForceMode::Acceleration, {10, 0, 0}, 2.0f, 0.0f, 10.0f * kStep},
        {ForceMode::Impulse, {10, 0, 0}, 2.0f, 5.0f, 5.0f},  // J/m at once
        {ForceMode::VelocityChange, {10, 0, 0}, 2.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::World world;
        engine::GameObject& ball = MakeSphere("ball", {0, 10, 0}, 0.5f);
        Rigidbody& rb = AddBody(ball, c.mass, false);
        rb.AddForce(c.applied, c.mode);
        EXPECT_NEAR(rb.Velocity().x, c.afterCall, 1e-4f);
        Physics::Of(world).Step();
        EXPECT_NEAR(rb.Velocity().x, c.afterStep, 1e-4f);
        Physics::Of(world).Step();  // a force lasts one step only
        EXPECT_NEAR(rb.Velocity().x, c.afterStep, 1e-4f);
        // The first step must already move the ball at its new velocity: for Force, 0.1 * 0.04 =
        // 0.004. Moving at the old velocity first would give 0.002, outside the tolerance.
        EXPECT_NEAR(ball.GetTransform().Position().x, c.afterStep * 2.0f * kStep,
                    1e-4f);                                           // pose written back
        EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f, 1e-5f);  // no gravity
    }
}

TEST(PhysicsStep, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    engine::Runtime runtime({.headless = true, .fixedDeltaSeconds = 1.0 / 50.0});
    engine::World& world = runtime.GetWorld();
    engine::GameObject& ball = MakeSphere("ball", {0, 10, 0}, 0.5f);
    Rigidbody& rb = AddBody(ball, 1.0f, true);
    Physics& physics = Physics::Of(world);

    world.Clock().SetTimeScale(0.0f);
    // Added while time stands still, this force must survive 30 frames without a step; the z check
    // after the clock restarts depends on it.
    rb.AddForce({0, 0, 100}, ForceMode::Force);
    for (int i = 0; i < 30; ++i) runtime.Step();
    EXPECT_EQ(physics.StepCount(), 0);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0, 10, 0));

    world.Clock().SetTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) runtime.Step();
    EXPECT_EQ(physics.StepCount(), 10);  // one 0.02 s step per 0.02 s frame
    EXPECT_LT(ball.GetTransform().Position().y, 10.0f);
    EXPECT_GT(ball.GetTransform().Position().z, 0.0f);

    world.Clock().SetTimeScale(0.5f);
    // Each frame now adds 0.01 s, so ten frames are worth five steps of 0.02 s: 10 + 5 = 15.
    for (int i = 0; i < 10; ++i) runtime.Step();
    EXPECT_EQ(physics.StepCount(), 15);  // half speed: a step every other frame
}

TEST(PhysicsStep, AFallingBodyLandsWithOneCollisionCallbackOnEachSide) {
    engine::World world;
    // Centre -0.5 and height 1 put the top face at y = 0, so a resting sphere's height equals its
    // radius.
    engine::GameObject& floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, "FloorLand");
    engine::GameObject& bomb = MakeSphere("bomb", {0, 2, 0}, 0.25f, "GrenadeBomb");
    AddBody(bomb, 1.0f, true);
    auto& floorEvents = floor.AddComponent<ContactCounter>();
    auto& bombEvents = bomb.AddComponent<ContactCounter>();
    Physics& physics = Physics::Of(world);
    for (int i = 0; i < 150; ++i) physics.Advance(kStep);
    EXPECT_EQ(bombEvents.collisionEnter, 1);
    EXPECT_EQ(floorEvents.collisionEnter, 1);
    EXPECT_EQ(bombEvents.lastOther, "floor");
    EXPECT_EQ(bombEvents.collisionExit, 0);
    EXPECT_NEAR(bomb.GetTransform().Position().y, 0.25f, 0.03f);

    // Layers told not to collide: a second bomb falls through the floor with no callback.
    physics.IgnoreLayerCollision(*engine::LayerFromName("GrenadeBomb"), *engine::LayerFromName("FloorLand"));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(11, 12));
    // x = 5 is still over the floor, which reaches from -10 to 10, so ending below it means
    // passing through.
    engine::GameObject& other = MakeSphere("other", {5, 2, 0}, 0.25f, "GrenadeBomb");
    AddBody(other, 1.0f, true);
    auto& otherEvents = other.AddComponent<ContactCounter>();
    for (int i = 0; i < 100; ++i) physics.Advance(kStep);
    EXPECT_EQ(otherEvents.collisionEnter, 0);
    EXPECT_LT(other.GetTransform().Position().y, -1.0f);
}

// A trigger moved by its transform (a missile) passes through a box: one enter and one exit for each.
TEST(PhysicsStep, TriggerEnterAndExitArriveOnceEachOnBothObjects) {
    engine::World world;
    engine::GameObject& target = MakeBox("player", {0, 0, 5}, glm::vec3(1.0f), "MainUser");
    engine::GameObject& missile = MakeSphere("missile", {0, 0, 0}, 0.2f, "Default");
    missile.GetComponent<engine::Collider>()->SetTrigger(true);
    auto& targetEvents = target.AddComponent<ContactCounter>();
    auto& missileEvents = missile.AddComponent<ContactCounter>();
    Physics& physics = Physics::Of(world);
    // The shapes overlap while the missile's centre is between z = 4.3 and 5.7 (box 4.5 to 5.5,
    // radius 0.2), roughly i = 43 to 57. At i = 50 the enter has come and the exit has not. Moves
    // of 0.1 are too short to jump over the box.
    for (int i = 0; i <= 100; ++i) {
        missile.GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        physics.Advance(kStep);
        if (i == 50) {
            EXPECT_EQ(missileEvents.triggerEnter, 1);
            EXPECT_EQ(missileEvents.triggerExit, 0);
            EXPECT_EQ(missileEvents.lastOther, "player");
        }
    }
    EXPECT_EQ(targetEvents.triggerEnter, 1);
    EXPECT_EQ(targetEvents.triggerExit, 1);
    EXPECT_EQ(missileEvents.triggerEnter, 1);
    EXPECT_EQ(missileEvents.triggerExit, 1);
    EXPECT_EQ(targetEvents.collisionEnter, 0);
}

TEST(PhysicsStep, KinematicBodiesFollowTheirTransformAndFrozenBodiesDoNotTurn) {
    engine::World world;
    engine::GameObject& pusher = MakeBox("pusher", {0, 0, 0});
    // Gravity is switched on here so that the kinematic flag has to win over it.
    Rigidbody& kinematic = AddBody(pusher, 1.0f, true);
    kinematic.SetKinematic(true);
    engine::GameObject& spinner = MakeBox("spinner", {10, 0, 0});
    Rigidbody& frozen = AddBody(spinner, 1.0f, false);
    frozen.SetFreezeRotation(true);
    frozen.AddTorque({50, 50, 50}, ForceMode::Impulse);
    Physics& physics = Physics::Of(world);
    for (int i = 0; i < 20; ++i) physics.Step();
    EXPECT_EQ(pusher.GetTransform().Position(), glm::vec3(0.0f));  // no gravity on a kinematic body
    pusher.GetTransform().SetPosition({0, 3, 0});
    // One step carries the moved transform into the physics scene, where the ray at y = 3 must
    // then find the collider.
    physics.Step();
    EXPECT_EQ(pusher.GetTransform().Position(), glm::vec3(0, 3, 0));
    EXPECT_TRUE(physics.Raycast({0, 3, -5}, {0, 0, 1}, 10.0f).has_value());
    EXPECT_NEAR(glm::length(frozen.AngularVelocity()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so |w| = 1 means unturned whichever
    // sign comes back.
    EXPECT_NEAR(std::abs(spinner.GetTransform().Rotation().w), 1.0f, 1e-5f);
}

}  // namespace

namespace {

// An enemy: a kinematic capsule with a head hitbox below it, walking over the floor and into a crate.
TEST(PhysicsStep, KinematicBodiesSendNoContactsWithSceneryOrTheirOwnHitboxesButPushSimulatedBodies) {
    engine::World world;
    engine::GameObject& floor = physics_test::MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, "FloorLand");
    engine::GameObject& enemy = engine::GameObject::Create("enemy");
    auto& capsule = enemy.AddComponent<engine::CapsuleCollider>();
    // Centre 0.9 and height 1.8 put the capsule's foot at y = 0, touching the floor's top face all
    // along the walk.
    capsule.SetCenter({0, 0.9f, 0});
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    enemy.AddComponent<engine::Rigidbody>().SetKinematic(true);
    // The head overlaps the capsule. It spans y 1.4 to 1.8 and the ball 0.6 to 1.2, so the one
    // contact counted is the capsule's, not the head's.
    engine::GameObject& head = physics_test::MakeSphere("head", {0, 1.6f, 0}, 0.2f);
    head.GetTransform().SetParent(&enemy.GetTransform());
    auto& enemyEvents = enemy.AddComponent<physics_test::ContactCounter>();
    auto& floorEvents = floor.AddComponent<physics_test::ContactCounter>();
    engine::GameObject& ball =
        physics_test::MakeSphere("ball", {2, 0.9f, 0}, 0.3f);  // floating clear of the floor
    auto& ballBody = ball.AddComponent<engine::Rigidbody>();
    ballBody.SetUseGravity(false);
    Physics& physics = Physics::Of(world);
    // Capsule and ball touch when their centres are 0.6 apart, at x = 1.4 or about i = 24. The
    // walk ends at x = 2.94, so a ball kept ahead of it ends well past 2.5.
    for (int i = 0; i < 50; ++i) {
        enemy.GetTransform().SetPosition({0.06f * static_cast<float>(i), 0, 0});
        physics.Advance(kStep);
    }
    EXPECT_EQ(enemyEvents.collisionEnter, 1);  // the ball only
    EXPECT_EQ(enemyEvents.lastOther, "ball");
    EXPECT_EQ(floorEvents.collisionEnter, 0);
    EXPECT_GT(ball.GetTransform().Position().x, 2.5f);  // pushed along
}

}  // namespace
