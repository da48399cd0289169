/*
 * Exercises agents that walk a baked nav mesh, mostly by calling Navigation::Step with a fixed
 * time step. An agent snaps to the mesh when it is enabled, plans in SetDestination, and then
 * moves its object's transform on each step until the path ends. The fixture tests share one
 * pattern: place an agent, order it somewhere, step, and compare transform, velocity and path
 * state. The last tests cover reading settings from JSON and running agents through the whole
 * headless runtime, where the clock's time scale applies.
 */
#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/nav/nav_fixture.h"

namespace engine {
namespace {

using namespace nav_test;

constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kStart{0.0f, 0.0f, -4.0f};

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(nav.LoadMesh(SmallLevelBlob(), "small level")); }
    // The position is set before the component is added, because the agent looks for the mesh
    // around its object as soon as it is enabled.
    NavAgent& MakeAgent(const glm::vec3& at, const char* name = "Walker") {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavAgent>();
    }
    // Steps until the agent has no path or the frame limit; returns the frames stepped.
    int WalkUntilArrived(NavAgent& agent, int maxFrames = 60 * 30) {
        int frames = 0;
        // The limit of 1800 frames is 30 seconds of walking. It keeps a stuck agent from hanging
        // the test, so callers check the result themselves.
        while (agent.HasPath() && frames < maxFrames) {
            nav.Step(kDt);
            ++frames;
        }
        return frames;
    }
    // The world must be declared before nav, which refers to the Navigation that belongs to it.
    World world;
    Navigation& nav = Navigation::Of(world);
};

TEST_F(NavAgentTest, EnablingSnapsOntoTheMeshAndDisablingDropsThePath) {
    NavAgent& agent = MakeAgent(kStart + glm::vec3(0.0f, 0.6f, 0.0f));  // held a little above the floor
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.051f);  // within half a cell height of the floor
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, -4.0f}));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({4.0f, 0.0f, -4.0f}));  // a disabled agent does not plan

    LogCapture log;
    // The floor ends at 10 m on x and z, so nothing lies near this point. The agent is still
    // created, but off the mesh and with a warning that names its object.
    NavAgent& lost = MakeAgent({40.0f, 0.0f, 40.0f}, "Lost");
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "agent 'Lost'"));
}

TEST_F(NavAgentTest, ArrivesWithinStoppingDistanceWithNoPathAndZeroVelocityThatFrame) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 target;
        float stoppingDistance;
        bool autoBraking;
    };
    const Case cases[] = {
        {"exact stop, braking", kStart, {-3.0f, 0.0f, -4.0f}, 0.0f, true},
        {"half a metre, braking", kStart, {-6.0f, 0.0f, 6.0f}, 0.5f, true},
        {"0.9 m, no braking", kStart, {-6.0f, 0.0f, 6.0f}, 0.9f, false},
        {"round a crate", {1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 0.3f, true},
        {"up the ramp to the deck", kStart, kDeckPoint, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = MakeAgent(c.start);
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_TRUE(agent.HasPath());
        EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
        bool movedBeforeArrival = false;
        int frames = 0;
        while (agent.HasPath() && frames < 60 * 30) {
            // Read before the step, because the step that ends the path also sets the velocity to
            // zero. After the loop the flag tells whether the agent was moving when the last step
            // began.
            movedBeforeArrival = glm::length(agent.Velocity()) > 0.0f;
            nav.Step(kDt);
            ++frames;
        }
        ASSERT_FALSE(agent.HasPath()) << "never arrived";
        // An agent that arrives in its very first step never showed a velocity beforehand, so that
        // case is let through.
        EXPECT_TRUE(movedBeforeArrival || frames == 1);
        EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));  // in the very frame the path ends
        EXPECT_EQ(agent.RemainingDistance(), 0.0f);
        const glm::vec3 at = agent.GetTransform().Position();
        EXPECT_LE(FlatDistance(at, c.target), c.stoppingDistance + 0.05f);
        // The agent must not stop much too early or too late: with a stopping distance of 0.5 it
        // has to end between 0.35 and 0.55 m from the target. With a distance of 0 this lower
        // bound is negative and holds by itself.
        EXPECT_GT(FlatDistance(at, c.target), c.stoppingDistance - 0.15f);
        nav.Step(kDt);  // standing still afterwards
        EXPECT_EQ(agent.GetTransform().Position(), at);
        // The cases share one world, so a finished agent is switched off before the next one
        // starts from its own place.
        agent.GetGameObject().SetActive(false);
    }
}

TEST_F(NavAgentTest, WalksAtItsSpeedAndReportsRemainingDistanceAlongThePath) {
    NavAgent& agent = MakeAgent(kStart);
    agent.speed = 3.0f;
    agent.acceleration = 0.0f;  // full speed at once
    agent.autoBraking = false;
    ASSERT_TRUE(agent.SetDestination({-7.0f, 0.0f, -4.0f}));
    const float total = agent.RemainingDistance();
    EXPECT_NEAR(total, 7.0f, 0.05f);
    // Sixty steps make one second, so at 3 m/s the agent covers 3 of the 7 metres and stands at x
    // = -3.
    for (int i = 0; i < 60; ++i) nav.Step(kDt);
    EXPECT_NEAR(glm::length(agent.Velocity()), 3.0f, 0.01f);
    EXPECT_NEAR(agent.RemainingDistance(), total - 3.0f, 0.02f);
    EXPECT_NEAR(agent.GetTransform().Position().x, -3.0f, 0.02f);
}

TEST_F(NavAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    NavAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 6.0f}));
    nav.Step(kDt);
    // The target hangs half a metre above the deck, so this also shows that a warp lands on the
    // mesh and not at the exact point given.
    EXPECT_TRUE(agent.Warp(kDeckPoint + glm::vec3(0.0f, 0.5f, 0.0f)));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), kDeckPoint), 0.0f, 0.15f);
    // From the deck it walks down the ramp to the floor.
    ASSERT_TRUE(agent.SetDestination({-2.0f, 0.0f, -7.0f}));
    WalkUntilArrived(agent);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f);
    // Nothing to warp to far from the mesh: it stays.
    const glm::vec3 before = agent.GetTransform().Position();
    EXPECT_FALSE(agent.Warp({40.0f, 0.0f, 40.0f}));
    EXPECT_EQ(agent.GetTransform().Position(), before);
}

TEST_F(NavAgentTest, StoppedAgentsHoldStillKeepTheirPathAndResume) {
    NavAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 6.0f}));
    // Half a second of walking gives the agent a position and a remaining distance that differ
    // from those at the start, so holding them means something.
    for (int i = 0; i < 30; ++i) nav.Step(kDt);
    const glm::vec3 held = agent.GetTransform().Position();
    const float remaining = agent.RemainingDistance();
    agent.isStopped = true;
    for (int i = 0; i < 30; ++i) nav.Step(kDt);
    // Compared exactly: a stopped agent must not drift or be snapped again while the steps go on.
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), remaining);
    agent.isStopped = false;
    nav.Step(kDt);
    EXPECT_GT(glm::length(agent.Velocity()), 0.0f);
    WalkUntilArrived(agent);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {-6.0f, 0.0f, 6.0f}), 0.01f);
}

TEST_F(NavAgentTest, TurnsItsObjectOnlyWhenRotationIsUpdated) {
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update);
        NavAgent& agent = MakeAgent(kStart);
        agent.updateRotation = update;
        agent.angularSpeed = 720.0f;
        const glm::quat start = agent.GetTransform().Rotation();  // facing +z
        ASSERT_TRUE(agent.SetDestination({-7.0f, 0.0f, -4.0f}));  // due -x
        // Half a second at 720 degrees per second allows a full turn, far more than the 90 degrees
        // needed from +z to -x.
        for (int i = 0; i < 30; ++i) nav.Step(kDt);
        const glm::vec3 forward = agent.GetTransform().Forward();
        if (update) {
            EXPECT_NEAR(forward.x, -1.0f, 1e-3f);
        } else {
            EXPECT_EQ(agent.GetTransform().Rotation(), start);
        }
        agent.GetGameObject().SetActive(false);
    }
}

TEST_F(NavAgentTest, UnreachableDestinationsWalkAsFarAsTheMeshAllows) {
    NavAgent& agent = MakeAgent(kStart);
    // Planning succeeds even though the point can't be reached. A caller that needs to get all the
    // way there has to look at PathStatus, not only at the returned bool.
    ASSERT_TRUE(agent.SetDestination(kIslandPoint));  // on the block no ramp leads to
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    WalkUntilArrived(agent);
    EXPECT_FALSE(agent.HasPath());
    const glm::vec3 at = agent.GetTransform().Position();
    EXPECT_LT(at.y, 0.3f);  // still on the floor
    // Measured in the ground plane, since the goal lies 1.5 m higher. The block reaches 1.5 m from
    // its centre to each side, which leaves about a metre for the clearance agents keep from it.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(kIslandPoint.x, kIslandPoint.z)),
              2.5f);  // beside it

    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {                      // ordered again each frame, warned once
        EXPECT_FALSE(agent.SetDestination({50.0f, 0.0f, 50.0f}));  // nowhere near the mesh
        nav.Step(kDt);
    }
    // A refused order leaves no path behind, and the status changes from Partial to Invalid.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(log.Count("not near the nav mesh"), 1);
}

TEST_F(NavAgentTest, AnObjectMovedByItsOwnerIsFollowedFromItsNewPlace) {
    NavAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 6.0f}));
    nav.Step(kDt);
    // The path was planned from kStart, so the agent has to notice that its transform was changed
    // from outside and still reach the same destination.
    agent.GetTransform().SetPosition({4.0f, 0.0f, 6.0f});  // a placement, not a walk
    WalkUntilArrived(agent);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {-6.0f, 0.0f, 6.0f}), 0.01f);
}

TEST_F(NavAgentTest, ANewMeshMakesAgentsSnapAgain) {
    NavAgent& agent = MakeAgent(kStart);
    nav.ClearMesh();
    // Without a mesh the agent can't plan. After the next load the same agent plans again without
    // being disabled and enabled in between.
    EXPECT_FALSE(agent.SetDestination({4.0f, 0.0f, -4.0f}));
    ASSERT_TRUE(nav.LoadMesh(SmallLevelBlob()));
    EXPECT_TRUE(agent.SetDestination({4.0f, 0.0f, -4.0f}));
    WalkUntilArrived(agent);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {4.0f, 0.0f, -4.0f}), 0.01f);
}

TEST_F(NavAgentTest, CopiesKeepTheSettingsAndPlaceThemselves) {
    NavAgent& agent = MakeAgent(kStart);
    agent.speed = 1.25f;
    agent.updateRotation = false;
    // The original is given a path before it is copied, so the check below proves that the path
    // isn't carried over with the settings.
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, -4.0f}));
    GameObject& copy = Instantiate(agent.GetGameObject());
    NavAgent* twin = copy.GetComponent<NavAgent>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FLOAT_EQ(twin->speed, 1.25f);
    EXPECT_FALSE(twin->updateRotation);
    EXPECT_FALSE(twin->HasPath());
    EXPECT_TRUE(twin->IsOnNavMesh());
    // The copy registers itself with the same Navigation, and DestroyImmediate takes it off the
    // count at once.
    EXPECT_EQ(nav.AgentCount(), 2u);
    DestroyImmediate(&copy);
    EXPECT_EQ(nav.AgentCount(), 1u);
}

TEST(NavAgentTemplate, ReadsItsKeysAndWarnsOnBadValues) {
    RegisterNavComponents();
    RegisterNavComponents();  // twice is harmless
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find("NavAgent");
    ASSERT_NE(entry, nullptr);
    World world;
    GameObject& go = GameObject::Create("Enemy");
    // The registry entry hands back a general component reference. The cast holds because this
    // entry was looked up by the name NavAgent.
    auto& agent = static_cast<NavAgent&>(entry->add(go));
    const ReadContext ctx(go, "Enemy.template");
    LogCapture log;
    // All values are valid except updateRotation, which is a string where a bool is expected. The
    // other seven must still be applied, so one bad value doesn't stop the reading.
    entry->read(agent, nlohmann::json::parse(R"({"speed": 5, "angularSpeed": 360, "acceleration": 20,
        "stoppingDistance": 0.4, "autoBraking": false, "radius": 0.3, "height": 1.8, "updateRotation": "no"})"),
                ctx);
    EXPECT_FLOAT_EQ(agent.speed, 5.0f);
    EXPECT_FLOAT_EQ(agent.angularSpeed, 360.0f);
    EXPECT_FLOAT_EQ(agent.acceleration, 20.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.4f);
    EXPECT_FALSE(agent.autoBraking);
    EXPECT_FLOAT_EQ(agent.radius, 0.3f);
    EXPECT_FLOAT_EQ(agent.height, 1.8f);
    EXPECT_TRUE(agent.updateRotation);  // the bad value keeps the default
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'updateRotation'"));
}

// Runs `frames` headless frames with a few agents walking between points; returns how far each went.
std::vector<glm::vec3> HeadlessWalk(int frames, float timeScale) {
    Runtime runtime({.headless = true});
    // The mesh is loaded before any agent exists, so each one finds it when it is added and can
    // plan at once.
    Navigation::Of(runtime.GetWorld()).LoadMesh(SmallLevelBlob());
    runtime.GetWorld().Clock().SetTimeScale(timeScale);
    std::vector<NavAgent*> agents;
    const glm::vec3 goals[] = {kDeckPoint, {-6.0f, 0.0f, 6.0f}, {5.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& go = GameObject::Create("Walker");
        go.GetTransform().SetPosition(kStart + glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
        agents.push_back(&go.AddComponent<NavAgent>());
        agents.back()->SetDestination(goals[i]);
    }
    // Taken after the agents have snapped to the mesh, so the small height correction isn't
    // counted as walking. The run with time stopped relies on this, as it expects a movement of
    // exactly zero.
    std::vector<glm::vec3> starts;
    for (NavAgent* a : agents) starts.push_back(a->GetTransform().Position());
    runtime.Run(frames);
    std::vector<glm::vec3> moved;
    for (std::size_t i = 0; i < agents.size(); ++i)
        moved.push_back(agents[i]->GetTransform().Position() - starts[i]);
    return moved;
}

TEST(NavAgentRuntime, TheFrameStepsAgentsOnScaledTimeTheSameWayEveryRun) {
    const std::vector<glm::vec3> first = HeadlessWalk(90, 1.0f);
    // Compares floats for equality on purpose: two runs with the same input must give identical
    // results, not merely close ones.
    EXPECT_EQ(HeadlessWalk(90, 1.0f), first);  // frame-exact
    for (const glm::vec3& m : first) EXPECT_GT(glm::length(m), 1.0f);
    for (const glm::vec3& m : HeadlessWalk(90, 0.0f)) EXPECT_EQ(m, glm::vec3(0.0f));  // time stopped
    const std::vector<glm::vec3> slow = HeadlessWalk(90, 0.5f);
    // At half speed the 90 frames cover 0.75 instead of 1.5 seconds of game time, so each agent
    // ends nearer to its start.
    for (int i = 0; i < 3; ++i) EXPECT_LT(glm::length(slow[i]), glm::length(first[i]));
}

}  // namespace
}  // namespace engine
