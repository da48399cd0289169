/*
 * Checks what the animator writes to bones, and how controllers are parsed, shared and run. The
 * fixture's tests step a soldier to a time with a known answer and compare its bones with
 * hand-worked angles and heights, through two helpers that allow for float error. Others call the
 * blend weights directly, feed bad texts to the controller library, count loads and parses through
 * a replaced loader, and step an animator by way of Runtime. Layers and nested animators come
 * last. AnimatorControllers is one shared instance, so tests that do not use the fixture clear it
 * themselves before registering or loading.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

// A rotation equals the Euler angles when the quaternions agree (up to sign), so 315 reads as -45.
void ExpectRotation(const Transform& t, const glm::vec3& degrees, const char* what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and the
    // absolute value makes q and -q equal. A tolerance of 1e-6 lets through about 0.16 degrees.
    const float d = std::fabs(glm::dot(t.LocalRotation(), QuatFromEuler(degrees)));
    // The Euler angles serve the failure message alone; different triples can name the same
    // rotation, so comparing them could fail on equal poses.
    const glm::vec3 e = EulerFromQuat(t.LocalRotation());
    EXPECT_NEAR(d, 1.0f, 1e-6f) << what << ": (" << e.x << ", " << e.y << ", " << e.z << ") vs (" << degrees.x
                                << ", " << degrees.y << ", " << degrees.z << ")";
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    // Each component may differ by up to 1e-3 on its own.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-3f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

TEST_F(AnimTest, PoseIsWrittenAtAKnownTime) {
    Animator& a = MakeSoldier();
    Transform& arm = *a.GetTransform().Find("ArmR");
    Transform& body = *a.GetTransform().Find("Body");
    Steps(16);  // a quarter through Idle: ArmR 0 -> 90 degrees
    ExpectRotation(arm, {22.5f, 0, 0}, "arm at 0.25 of Idle");
    ExpectNear(arm.LocalPosition(), {0.3f, 1.4f, 0}, "arm keeps its rest position");
    ExpectNear(body.LocalPosition(), {0, 1, 0}, "body untouched by Idle");

    a.Play("Shoot", 0, 0.0f);
    // Position keys are offsets from the rest pose: 48 of 64 steps raise Body by 0.75 from its
    // rest height of 1, giving 1.75. Shoot has no track for ArmR, so the write must put that bone
    // back to rest, or it would keep Idle's 22.5 degrees.
    Steps(48);  // three quarters through Shoot: Body rises 0.75 m above its rest height
    ExpectNear(body.LocalPosition(), {0, 1.75f, 0}, "body at 0.75 of Shoot");
    ExpectRotation(arm, {0, 0, 0}, "arm back at rest outside Idle");
}

TEST_F(AnimTest, CrossFadeBlendsThePosesByProgress) {
    Animator& a = MakeSoldier();
    a.Play("Idle", 0, 0.5f);  // ArmR at 45 degrees; Idle keeps playing through the fade
    a.CrossFadeInFixedTime("Die", 0.5f, 0);
    // The fade starts at once, so all 16 steps count: 0.25 s of 0.5 s. Die does not animate ArmR,
    // so its half share is the rest pose and the arm gets half of 67.5. A source frozen at the
    // start of the fade would give 22.5 instead of 33.75.
    Steps(16);  // halfway: Idle at 0.75 (67.5 degrees) weighs 0.5, Die (Body -90) weighs 0.5
    const Transform& arm = *a.GetTransform().Find("ArmR");
    const Transform& body = *a.GetTransform().Find("Body");
    ExpectRotation(arm, {33.75f, 0, 0}, "arm half of Idle's pose");
    ExpectRotation(body, {-45.0f, 0, 0}, "body half of Die's pose");
}

TEST_F(AnimTest, BlendTreeWeighsItsChildrenByTheParameter) {
    struct Case {
        float side;
        float armZ;
    };
    // Between two thresholds the angle is linear: -0.5 lies halfway from -1 to 0 and gives half of
    // -40, and 0.25 gives a quarter of 40. Beyond the ends, -2 and 3 hold the outermost child. The
    // controller lists its children as 1, -1, 0, so the result must not depend on their order.
    const Case cases[] = {{-2.0f, -40.0f}, {-1.0f, -40.0f}, {-0.5f, -20.0f}, {0.0f, 0.0f},
                          {0.25f, 10.0f},  {1.0f, 40.0f},   {3.0f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Animator& a = MakeSoldier();
        a.Play("Crouch");
        a.SetFloat("Side", c.side);
        // Setting Side moves no bone by itself; the step writes the pose. Crouch's angles are
        // constant, so the time that passes does not affect them.
        Steps(1);
        ExpectRotation(*a.GetTransform().Find("ArmR"), {0, 0, c.armZ}, "arm");
    }
}

TEST(BlendWeights1D, NeighboursShareTheWeightAndEndsClamp) {
    const std::array<float, 3> thresholds = {-1.0f, 0.0f, 2.0f};
    struct Case {
        float value;
        std::array<float, 3> weights;
    };
    // The nearer neighbour gets the larger share, and the shares add up to 1. For 1.5 between 0
    // and 2, the upper child gets 1.5 / 2 = 0.75 and the lower one 0.25. A value equal to a
    // threshold gives that child everything.
    const Case cases[] = {{-5.0f, {1, 0, 0}}, {-1.0f, {1, 0, 0}},        {-0.25f, {0.25f, 0.75f, 0}},
                          {0.0f, {0, 1, 0}},  {1.5f, {0, 0.25f, 0.75f}}, {2.0f, {0, 0, 1}},
                          {9.0f, {0, 0, 1}}};
    for (const Case& c : cases) {
        std::array<float, 3> w{};
        BlendWeights1D(thresholds, c.value, w);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(w[i], c.weights[i]) << "value " << c.value << " child " << i;
    }
    // A single child has no neighbour to share with, so it takes full weight however far the value
    // is from its threshold.
    std::array<float, 1> one{};
    BlendWeights1D(std::array<float, 1>{5.0f}, -3.0f, one);
    EXPECT_FLOAT_EQ(one[0], 1.0f);
}

TEST_F(AnimTest, PoseWriteSwitchedOffRunsTheMachineButLeavesTheBones) {
    Animator& a = MakeSoldier();
    AnimationSystem::Of(world).SetPoseWrite(false);
    Steps(16);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.25f);
    ExpectRotation(*a.GetTransform().Find("ArmR"), {0, 0, 0}, "arm");
    // WritePose on the animator ignores the system's switch and uses the current clock: 0.25 of
    // Idle gives 22.5 degrees.
    a.WritePose();
    ExpectRotation(*a.GetTransform().Find("ArmR"), {22.5f, 0, 0}, "arm after an explicit write");
}

TEST_F(AnimTest, MissingBonesAreSkipped) {
    GameObject& root = GameObject::Create("Shadow");
    GameObject::Create("ArmR", &root.GetTransform());
    Animator& a = root.AddComponent<Animator>();
    a.SetController(controller);
    a.Play("Shoot");
    Steps(32);  // animates Body, which this simplified body lacks
    // 32 steps are half of Shoot, before its exit time, so the state machine must have run on as
    // usual without the bone.
    EXPECT_TRUE(a.IsInState("Shoot"));
}

TEST_F(AnimTest, ACopyPosesItsOwnChildrenFromTheOriginalsRestPose) {
    Animator& a = MakeSoldier();
    a.Play("Shoot", 0, 0.5f);
    // This step raises Body to 1 + 0.515625 before the copy is made, so the copy starts with a
    // bone away from its rest position. If it took that height as its rest, the next step would
    // put it near 2.05; with the original's rest both bodies reach 1.53125. One Steps call moves
    // both animators, which keeps their clocks equal.
    Steps(1);
    GameObject& copy = Instantiate(a.GetGameObject());
    Animator& b = *copy.GetComponent<Animator>();
    EXPECT_TRUE(b.IsInState("Shoot"));
    Steps(1);
    EXPECT_EQ(b.GetTransform().Find("Body")->LocalPosition(), a.GetTransform().Find("Body")->LocalPosition());
    EXPECT_NE(&b.GetTransform(), &a.GetTransform());
}

// Bad texts give one warning naming the problem; an animator over a bad controller is inert.
TEST(AnimatorController, BadJsonGivesAWarningAndAnInertAnimator) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // Each text is meant to trip one check, and the second field is a part of the warning to look
    // for, not its whole wording.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"layers": []})", "'layers' is missing or empty"},
        {R"({"layers": [{"states": []}]})", "has no states"},
        {R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})", "'length' is not a positive number"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B",
            "hasExitTime": true}]}]})",
         "names a state the layer does not have"},
        {R"({"layers": [{"states": [{"name": "A"}], "anyState": [{"to": "A",
            "conditions": [{"parameter": "X"}]}]}]})",
         "unknown parameter 'X'"},
        {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"states": [{"name": "A"}],
            "anyState": [{"to": "A", "conditions": [{"parameter": "F", "mode": "equals", "value": 1}]}]}]})",
         "which its type does not allow"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "neither conditions nor an exit time"},
        {R"({"parameters": [{"name": "I", "type": "int"}], "layers": [{"states": [{"name": "A",
            "blend": {"parameter": "I", "children": [{"threshold": 0}]}}]}]})",
         "not a float parameter"},
        {R"({"layers": [{"states": [{"name": "A", "pose": {"Arm": {"rot": [1, 2]}}}]}]})",
         "is not [x, y, z]"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
         "unknown type 'vector'"},
    };
    World world;
    AnimatorControllers::Instance().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(AnimatorControllers::Instance().Register("Bad", c.text), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, c.warning));
        // Exactly one line means the first problem does not set off follow-up warnings. The count
        // is taken before the animator below is made, so what that may log does not matter here.
        EXPECT_EQ(log.Lines().size(), 1u);

        GameObject& go = GameObject::Create("Inert");
        Animator& a = go.AddComponent<Animator>();
        // Without a controller the writes, Play and Step must do nothing and the getters must give
        // neutral values: State reads 0 after a write of 2, no state is current, and the length is
        // 0.
        a.SetController(std::string_view("Bad"));
        a.SetInteger("State", 2);
        a.Play("A");
        a.Step(0.1f, true);
        EXPECT_FALSE(a.HasController());
        EXPECT_EQ(a.GetInteger("State"), 0);
        EXPECT_FALSE(a.IsInState("A"));
        EXPECT_FALSE(a.IsInTransition(0));
        EXPECT_FLOAT_EQ(a.GetCurrentStateLength(0), 0.0f);
    }
}

TEST(AnimatorControllers, SixtyAnimatorsShareOneParseThroughTheLoader) {
    World world;
    auto& library = AnimatorControllers::Instance();
    library.Clear();
    int loads = 0;
    // The lambda holds a reference to the local loads while the library lives on after the test,
    // so the loader has to be taken out again at the end, before loads goes away.
    library.SetLoader([&loads](std::string_view name) -> std::optional<std::string> {
        ++loads;
        if (name == "Soldier") return std::string(kTestController);
        return std::nullopt;
    });
    // The template below names its component by the type string "Animator", so registration comes
    // before it is parsed.
    RegisterAnimComponents();
    RegisterAnimComponents();  // twice is harmless
    const auto tmpl = TemplateAsset::Parse(
        "Unit",
        R"({"name": "Unit", "components": [{"type": "Animator", "controller": "Soldier", "speed": 0.5}],
                   "children": [{"name": "ArmR"}]})");
    ASSERT_NE(tmpl, nullptr);
    // The parse count is compared as a difference, which keeps parses from earlier tests out of
    // it.
    const int parsesBefore = library.ParseCount();
    std::vector<Animator*> animators;
    for (int i = 0; i < 60; ++i) animators.push_back(Instantiate(*tmpl).GetComponent<Animator>());
    // The first instance loads and parses the text; the other 59 must find the controller already
    // in the library. The equal Controller() values below show that they share it, while speed
    // belongs to each animator.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(library.ParseCount() - parsesBefore, 1);
    for (Animator* a : animators) {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Controller(), animators[0]->Controller());
        EXPECT_FLOAT_EQ(a->speed, 0.5f);
        EXPECT_TRUE(a->IsInState("Idle"));
    }

    // The two animators ask for the same missing name, yet there is one log line and loads goes
    // from 1 to 2. The failed lookup is remembered too, so a crowd of broken objects does not
    // repeat the load or the message.
    LogCapture log;
    GameObject& go = GameObject::Create("Lost");
    Animator& lost = go.AddComponent<Animator>();
    lost.SetController(std::string_view("Missing"));
    GameObject::Create("Lost2").AddComponent<Animator>().SetController(std::string_view("Missing"));
    EXPECT_EQ(log.Count("no controller asset 'Missing'"), 1);
    EXPECT_EQ(loads, 2) << "a missing name is asked for once";
    library.SetLoader(nullptr);  // back to the bundles
}

TEST(AnimationSystem, ARuntimeStepsAnimatorsOnScaledTimeAndSkipsPosesHeadless) {
    Runtime runtime(RuntimeOptions{.headless = true, .fixedDeltaSeconds = 1.0 / 64.0});
    AnimatorControllers::Instance().Clear();
    const auto controller = AnimatorControllers::Instance().Register("Test", kTestController);
    GameObject& root = GameObject::Create("Soldier");
    Transform& arm = GameObject::Create("ArmR", &root.GetTransform()).GetTransform();
    Animator& a = root.AddComponent<Animator>();
    a.SetController(controller);
    EXPECT_FALSE(AnimationSystem::Of(runtime.GetWorld()).IsPoseWriteEnabled());
    runtime.Run(16);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.25f);
    // Idle is a quarter through, which would turn the arm by 22.5 degrees; the identity rotation
    // shows that the machine ran and the bones were left alone. A plain World, as in the fixture,
    // writes poses without being asked.
    EXPECT_EQ(arm.LocalRotation(), glm::quat(1, 0, 0, 0)) << "headless skips the pose write by default";

    runtime.GetWorld().Clock().SetTimeScale(0.0f);
    runtime.Run(16);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.25f) << "time scale 0 stops the animators";
    runtime.GetWorld().Clock().SetTimeScale(2.0f);
    AnimationSystem::Of(runtime.GetWorld()).SetPoseWrite(true);
    // At time scale 2 each frame brings 2/64 s, so 8 frames add 0.25 s and take Idle from 0.25 to
    // 0.5. That is 45 degrees for the arm. Pose writing is switched on before this run so that its
    // steps reach the bone.
    runtime.Run(8);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.5f);
    ExpectRotation(arm, {45.0f, 0, 0}, "arm once poses are written");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// An upper-body layer at half weight over the base: it takes half of the bones it animates and leaves the
// rest.
constexpr const char* kLayered = R"({
  "layers": [
    {"name": "Base", "states": [{"name": "Lean", "pose": {"Body": {"rot": [0, 0, 20]}, "ArmR": {"rot": [-40, 0, 0]}}}]},
    {"name": "Upper", "weight": 0.5, "states": [{"name": "Aim", "pose": {"ArmR": {"rot": [-90, 0, 0]}}}]}
  ]})";

TEST_F(AnimTest, AnOverrideLayerTakesItsWeightOfTheBonesItAnimates) {
    Animator& a = MakeSoldier();
    // This replaces the fixture's controller that MakeSoldier has set.
    a.SetController(AnimatorControllers::Instance().Register("Layered", kLayered));
    Steps(1);
    // Upper takes half of ArmR: -40 and -90 at equal weight meet at -65. It has no track for Body,
    // so its weight must not pull that bone towards rest, which would give 10 instead of 20.
    ExpectRotation(*a.GetTransform().Find("ArmR"), {-65, 0, 0}, "arm halfway between the layers");
    ExpectRotation(*a.GetTransform().Find("Body"), {0, 0, 20}, "body from the base only");
}

// A body animator on the root and a gun animator on a child of its tree: each keeps its own state and
// poses only its own bones.
TEST_F(AnimTest, AnimatorsInOneTreeRunIndependently) {
    Animator& body = MakeSoldier();
    GameObject& gun = GameObject::Create("Gun", body.GetTransform().Find("ArmR"));
    GameObject::Create("Bolt", &gun.GetTransform());
    Animator& gunAnimator = gun.AddComponent<Animator>();
    gunAnimator.SetController(AnimatorControllers::Instance().Register("Gun", R"({"layers": [{"states": [
        {"name": "Rest"}, {"name": "Fire", "length": 0.5, "pose": {"Bolt": {"pos": [0, 0, -0.1]}}}]}]})"));
    gunAnimator.Play("Fire");
    body.Play("Shoot");
    // One call steps both animators by 0.125 s, and each measures it against its own state: a
    // quarter of the 0.5 s Fire, an eighth of the 1 s Shoot.
    Steps(8);
    EXPECT_TRUE(gunAnimator.IsInState("Fire"));
    EXPECT_FLOAT_EQ(gunAnimator.GetCurrentNormalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(body.GetCurrentNormalizedTime(0), 0.125f);
    ExpectNear(gun.GetTransform().Find("Bolt")->LocalPosition(), {0, 0, -0.1f}, "bolt");
    ExpectNear(body.GetTransform().Find("Body")->LocalPosition(), {0, 1.125f, 0}, "body");
    gunAnimator.SetEnabled(false);
    body.SetInteger("State", 1);
    // The fade to Run lasts 16 steps after the one that starts it, so 8 steps end inside it.
    // Disabling the gun's animator holds its clock at 0.25 while the body's, higher in the same
    // tree, goes on.
    Steps(8);
    EXPECT_TRUE(body.IsInTransition(0));
    EXPECT_FLOAT_EQ(gunAnimator.GetCurrentNormalizedTime(0), 0.25f) << "a disabled animator holds";
}

}  // namespace
}  // namespace engine::testing
