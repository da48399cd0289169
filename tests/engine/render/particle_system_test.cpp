// Particle systems, lines and trails run headless: counts over fixed frames, bursts, play on activation.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

namespace engine {
namespace {

constexpr double kStep = 0.1;  // a round step keeps the expected counts exact

// GoogleTest builds a new fixture for each test, so every test starts with its own world. Systems
// start playing once added, without a Play call, and time moves only through Frames, where ten
// steps make one second.
class ParticleTest : public ::testing::Test {
protected:
    // Each pass is a complete frame, with late update after update, so work done in either stage
    // happens once per step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.BeginFrame(kStep);
            world.RunUpdate();
            world.RunLateUpdate();
            world.EndFrame();
        }
    }
    // A system that emits only what the test asks for, with lives longer than any test.
    ParticleSystem& AddSystem(const char* name, Transform* parent = nullptr) {
        // With no rate and a life of 100 s, or 1,000 frames, the live count equals the number
        // emitted. Tests that want deaths or a steady rate set those fields after this returns.
        auto& ps = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
        ps.rateOverTime = 0.0f;
        ps.startLifetime = 100.0f;
        return ps;
    }
    World world;
};

TEST_F(ParticleTest, RateAndBurstsEmitOnScheduleAndLoopRestartsTheBursts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        bool loop;
        int frames;
        int expected;
    };
    // All cases use a 2 s cycle. At rate 10, 30 frames last 3 s, but emission ends at 2 s, hence
    // 20. The looping case runs 4.1 s: its burst fires at 0.5 s and 2.5 s, and the next is not due
    // until 4.5 s, hence 2 x 3 = 6.
    const Case cases[] = {
        {"rate 10 for 1 s", 10.0f, {}, false, 10, 10},
        {"rate stops at the end of a one-shot cycle", 10.0f, {}, false, 30, 20},
        {"a burst at 0 fires on the first frame", 0.0f, {{0.0f, 7}}, false, 1, 7},
        {"bursts fire once each per cycle", 0.0f, {{0.5f, 3}, {0.05f, 2}}, false, 25, 5},
        {"a looping cycle fires its bursts again", 0.0f, {{0.5f, 3}}, true, 41, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = AddSystem(c.name);
        ps.duration = 2.0f;
        ps.rateOverTime = c.rate;
        ps.bursts = c.bursts;
        ps.loop = c.loop;
        // The system is already playing when the settings above are written, so Stop and Play
        // begin a new cycle that uses them from time 0.
        ps.Stop();
        ps.Play();
        Frames(c.frames);
        EXPECT_EQ(ps.ParticleCount(), c.expected);
        Destroy(&ps.GetGameObject());
        Frames(1);
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheirLifetimeAndMaxParticlesCaps) {
    ParticleSystem& ps = AddSystem("Sparks");
    // A life that ends between two steps keeps rounding in the summed 0.1 s steps from shifting
    // the count.
    ps.startLifetime = 0.35f;
    ps.rateOverTime = 10.0f;
    Frames(10);
    EXPECT_EQ(ps.ParticleCount(), 4);  // one a frame, each seen at ages 0, 0.1, 0.2 and 0.3
    ps.maxParticles = 2;
    ps.bursts = {{0.05f, 50}};
    // Rewind drops the living particles and sets the time back to 0, so the burst at 0.05 s falls
    // into the next frame, where the cap cuts its 50 particles to 2.
    ps.Rewind();
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 2);
}

TEST_F(ParticleTest, PlayStopPauseAndRewindReachChildren) {
    ParticleSystem& root = AddSystem("Effect");
    ParticleSystem& child = AddSystem("Smoke", &root.GetTransform());
    for (ParticleSystem* ps : {&root, &child}) ps->rateOverTime = 10.0f;
    root.Stop();
    EXPECT_FALSE(child.IsPlaying());
    Frames(3);
    EXPECT_EQ(child.ParticleCount(), 0);

    root.Play();
    Frames(5);
    EXPECT_EQ(root.ParticleCount(), 5);
    EXPECT_EQ(child.ParticleCount(), 5);
    root.Pause();
    EXPECT_TRUE(child.IsPaused());
    Frames(5);
    EXPECT_EQ(child.ParticleCount(), 5);  // frozen
    root.Play();                          // resumes, not restarts
    // The clock goes on from 0.5 s to 0.6 s, as the five paused frames do not count; a restart
    // would leave it at 0.1 s.
    Frames(1);
    EXPECT_EQ(child.ParticleCount(), 6);
    EXPECT_NEAR(child.Time(), 0.6f, 1e-4f);

    // Rewind clears and resets the children too but keeps them playing, which is why the child
    // emits 2 more below while the stopped root stays at 0.
    root.Rewind();
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_EQ(child.Time(), 0.0f);
    root.Stop(false);  // only the root
    Frames(2);
    EXPECT_EQ(root.ParticleCount(), 0);
    EXPECT_EQ(child.ParticleCount(), 2);
    // The first argument includes the children and the second also removes living particles, so
    // the child drops from 2 to 0 at once.
    root.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleTest, PlayOnActivationReplaysAReactivatedCopy) {
    ParticleSystem& ps = AddSystem("Blast");
    ps.loop = false;
    ps.duration = 0.5f;
    ps.bursts = {{0.0f, 4}};
    ps.Rewind();
    // One second is well past the 0.5 s cycle, so emission is over, while the four long-lived
    // particles remain.
    Frames(10);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(ps.ParticleCount(), 4);
    ps.GetGameObject().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);  // switched off clears
    ps.GetGameObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 4);  // the burst again

    ParticleSystem& quiet = AddSystem("Quiet");
    quiet.playOnAwake = false;
    // The flag is changed after the component was added, so the object is switched off and on to
    // make an activation that obeys it.
    quiet.GetGameObject().SetActive(false);
    quiet.GetGameObject().SetActive(true);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleTest, SeededRunsRepeatAndGravityPullsDown) {
    // Returns the final positions of one complete run. Seed and settings are written before the
    // restart, so that all five burst particles draw from them.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem& ps = AddSystem("Seeded");
        ps.randomSeed = seed;
        ps.startSpeed = MinMax(1.0f, 3.0f);
        ps.shapeAngle = 60.0f;
        ps.gravityModifier = 1.0f;
        ps.bursts = {{0.0f, 5}};
        ps.Rewind();
        ps.Stop();
        ps.Play();
        Frames(5);
        std::vector<glm::vec3> at;
        for (const auto& p : ps.Particles()) at.push_back(p.position);
        // EXPECT is needed here: a fatal ASSERT returns without a value, which does not compile in
        // a lambda that returns a vector.
        for (const auto& p : ps.Particles()) EXPECT_LT(p.velocity.y, -3.0f);  // ~0.5 s of fall
        Destroy(&ps.GetGameObject());
        Frames(1);
        return at;
    };
    // Both runs share one world and the positions are compared exactly, so the result must depend
    // on the seed alone and not on what ran before.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleTest, ReadsItsKeysAndWarnsOnBadOnes) {
    // Registration has to come first, because the lookup of "ParticleSystem" below is dereferenced
    // without a check.
    RegisterRenderComponents();
    // Created without AddSystem, so the fields keep the component's own defaults; that is why the
    // rate reads 10 at the end and not 0.
    GameObject& go = GameObject::Create("FromTemplate");
    auto& ps = go.AddComponent<ParticleSystem>();
    const auto props = nlohmann::json::parse(R"({"duration": 1.5, "loop": false, "startSize": [0.1, 0.3],
        "startColor": [1, 0.5, 0, 1], "bursts": [{"time": 0.2, "count": 12}, {"time": 0.1, "count": 3}],
        "colorOverLifetime": [[1,1,1,1],[1,1,1,0]], "blend": "Alpha", "sortingOrder": 4, "rateOverTime": "x"})");
    ComponentRegistry::Instance().Find("ParticleSystem")->read(ps, props, ReadContext(go, "test"));
    EXPECT_EQ(ps.duration, 1.5f);
    EXPECT_FALSE(ps.loop);
    EXPECT_EQ(ps.startSize.max, 0.3f);
    ASSERT_EQ(ps.bursts.size(), 2u);
    EXPECT_EQ(ps.bursts[0].count, 3);  // sorted by time
    EXPECT_TRUE(ps.colorOverLifetimeEnabled);
    EXPECT_EQ(ps.blend, BlendMode::AlphaBlend);
    EXPECT_EQ(ps.sortingOrder, 4);
    EXPECT_EQ(ps.rateOverTime, 10.0f);  // bad value: default kept
}

TEST_F(ParticleTest, LiveParticlesLinesAndTrailsBecomeDrawItems) {
    NullRenderBackend backend({64, 64});
    // The frame holds one entry in cameras per camera pass, so without this object there would be
    // no cameras[0] to inspect.
    GameObject::Create("Cam").AddComponent<Camera>();
    ParticleSystem& ps = AddSystem("Puffs");
    ps.bursts = {{0.0f, 3}};
    ps.sortingOrder = 2;
    ps.Rewind();
    GameObject& laser = GameObject::Create("Laser");
    auto& line = laser.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0, 1});
    line.SetPosition(1, {0, 0, 11});
    GameObject& tracer = GameObject::Create("Tracer");
    auto& trail = tracer.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    for (int i = 0; i < 5; ++i) {
        tracer.GetTransform().SetPosition({static_cast<float>(i), 0, 5});
        Frames(1);
    }
    // After five frames the points at x = 2, 3 and 4 have ages 0.2, 0.1 and 0 s; the one at x = 1
    // is 0.3 s old.
    EXPECT_EQ(trail.PositionCount(), 3);  // points older than 0.25 s fell off
    RenderSystem::Render(world, backend);
    int particles = 0;
    int segments = 0;
    for (const DrawItem& item : backend.LastFrame().cameras[0].items) {
        // Primitives are shared, so comparing mesh pointers is enough to tell particle quads from
        // the boxes that draw line and trail segments.
        if (item.mesh == Mesh::Primitive(PrimitiveType::Quad).get()) {
            ++particles;
            EXPECT_EQ(item.sortingOrder, 2);
        } else if (item.mesh == Mesh::Primitive(PrimitiveType::Box).get()) {
            ++segments;
        }
    }
    EXPECT_EQ(particles, 3);
    EXPECT_EQ(segments, 1 + 2);  // the laser, and the trail's two segments (the head is at the last point)
    const DrawItem* laserItem = nullptr;
    for (const DrawItem& item : backend.LastFrame().cameras[0].items) {
        // Column 3 of the matrix is the translation. The laser runs from z = 1 to z = 11, so its
        // box is centred at 6, while the trail's segments lie at z = 5.
        if (item.model[3].z == 6.0f) laserItem = &item;
    }
    ASSERT_NE(laserItem, nullptr);
    // Column 2 carries the box's Z axis, so its length is the segment's length: 11 - 1 = 10.
    EXPECT_NEAR(glm::length(glm::vec3(laserItem->model[2])), 10.0f, 1e-4f);  // spans both points

    trail.emitting = false;
    // Three frames make 0.3 s, longer than the trail's 0.25 s, so even the newest point expires.
    Frames(3);
    EXPECT_EQ(trail.PositionCount(), 0);  // faded out while not emitting
    trail.emitting = true;
    // New points are laid down first, so that Clear has something to remove without waiting for it
    // to age.
    Frames(2);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
}  // namespace engine
