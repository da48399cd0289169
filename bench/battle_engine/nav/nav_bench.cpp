// Navigation costs on a factory-sized level (60 x 60 m: crates, machines, walls, a catwalk with two ramps):
// baking its mesh, loading the baked blob, 30 path requests, and one frame step of 30 walking agents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav.h"

namespace {

using engine::NavSurface;

constexpr float kCatwalkHeight = 3.5f;
constexpr float kCatwalkZ = 20.0f;

// A fixed pseudo-random sequence, so every run bakes the same level.
struct Lcg {
    std::uint32_t state = 12345u;
    float Next(float lo, float hi) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, because the low bits of such a generator repeat quickly and 24
        // bits fit a float exactly. The fraction runs from 0 to just under 1.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Lays a slab whose upper face starts at foot, the middle of its low edge, and climbs towards +z.
// For a rise of 3.5 over a run of 7 the slope is about 26.6 degrees and the length about 7.83 m.
void AddRamp(engine::NavGeometry& g, const glm::vec3& foot, float rise, float run, float width) {
    const float slope = std::atan2(rise, run);
    const float length = std::sqrt(run * run + rise * rise);
    const glm::vec3 topCentre = foot + glm::vec3(0.0f, rise * 0.5f, run * 0.5f);
    const glm::vec3 up(0.0f, std::cos(slope), -std::sin(slope));
    // The box is placed by its centre, so it is sunk by half its 0.2 m thickness along the slope's
    // normal. Without that the walkable face would lie above both the floor and the catwalk edge.
    const glm::mat4 m =
        glm::rotate(glm::translate(glm::mat4(1.0f), topCentre - up * 0.1f), -slope, glm::vec3(1, 0, 0));
    g.AddBox(m, glm::vec3(0.0f), {width, 0.2f, length}, NavSurface::Walkable);
}

engine::NavGeometry FactoryLevel() {
    engine::NavGeometry g;
    const glm::mat4 id(1.0f);
    // Centred 0.1 m down with a thickness of 0.2 m, so the floor's surface is at y = 0.
    g.AddBox(id, {0.0f, -0.1f, 0.0f}, {60.0f, 0.2f, 60.0f}, NavSurface::Walkable);
    for (const float s : {-1.0f, 1.0f}) {  // outer walls
        g.AddBox(id, {30.0f * s, 2.0f, 0.0f}, {0.5f, 4.0f, 60.0f}, NavSurface::Blocking);
        g.AddBox(id, {0.0f, 2.0f, 30.0f * s}, {60.0f, 4.0f, 0.5f}, NavSurface::Blocking);
    }
    // The catwalk along the back, a ramp down at each end, and pipes overhead (clear of the floor).
    g.AddBox(id, {0.0f, kCatwalkHeight - 0.1f, kCatwalkZ}, {40.0f, 0.2f, 2.5f}, NavSurface::Walkable);
    // The foot is at z = 20 - 1.25 - 7 = 11.75, so the ramp ends at 18.75, the near edge of the
    // 2.5 m deep catwalk. It spans 17.5 to 19.5 m from the middle, inside the deck's 20 m half
    // length.
    AddRamp(g, {-18.5f, 0.0f, kCatwalkZ - 1.25f - 7.0f}, kCatwalkHeight, 7.0f, 2.0f);
    AddRamp(g, {18.5f, 0.0f, kCatwalkZ - 1.25f - 7.0f}, kCatwalkHeight, 7.0f, 2.0f);
    // The pipes run along z at x = -24, -8, 8 and 24. Their undersides are at 6.2 m, 2.7 m above
    // the deck.
    for (int i = 0; i < 4; ++i) {
        g.AddBox(id, {-24.0f + 16.0f * i, 6.5f, 0.0f}, {0.6f, 0.6f, 50.0f}, NavSurface::Blocking);
    }
    // Machines and inner walls.
    const glm::vec3 machines[] = {
        {-15, 1.25f, -15}, {0, 1.25f, -18}, {15, 1.25f, -15}, {-10, 1.25f, 5}, {10, 1.25f, 5}};
    for (const glm::vec3& m : machines) g.AddBox(id, m, {3.0f, 2.5f, 4.0f}, NavSurface::Blocking);
    // The matrix turns about the world origin and so moves the wall's centre as well, from x, z =
    // (-5, -5) to about (-6.95, -1.30).
    g.AddBox(glm::rotate(id, 0.6f, glm::vec3(0, 1, 0)), {-5.0f, 1.5f, -5.0f}, {10.0f, 3.0f, 0.4f},
             NavSurface::Blocking);
    g.AddBox(id, {20.0f, 1.5f, -3.0f}, {0.4f, 3.0f, 10.0f}, NavSurface::Blocking);
    // Forty crates, some stacked, turned at random.
    Lcg rng;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 at(rng.Next(-26.0f, 26.0f), 0.6f, rng.Next(-26.0f, 14.0f));
        const glm::mat4 m = glm::rotate(glm::translate(id, at), rng.Next(0.0f, 3.1f), glm::vec3(0, 1, 0));
        g.AddBox(m, glm::vec3(0.0f), {1.2f, 1.2f, 1.2f}, NavSurface::Blocking);
        // Every fourth crate, ten in all, gets a second one on top. It shares the matrix, so it
        // has the same turn and its centre is 1.8 m up.
        if (i % 4 == 0) g.AddBox(m, {0.0f, 1.2f, 0.0f}, {1.2f, 1.2f, 1.2f}, NavSurface::Blocking);
    }
    return g;
}

// Baked on the first call and kept for the process, so the benches that load it share one mesh.
const std::vector<std::uint8_t>& FactoryBlob() {
    static const std::vector<std::uint8_t> blob = engine::NavMeshBuilder::Build(FactoryLevel());
    return blob;
}

// Points spread over the floor and the catwalk, each snapped onto the mesh.
std::vector<glm::vec3> WalkPoints(engine::Navigation& nav) {
    std::vector<glm::vec3> points;
    Lcg rng{777u};
    while (points.size() < 40) {
        // Slots 0, 5, 10 and so on, 8 of the 40, are on the catwalk. A miss leaves the size
        // unchanged, so the same kind of point is drawn again.
        const bool onCatwalk = points.size() % 5 == 0;
        const glm::vec3 want = onCatwalk ? glm::vec3(rng.Next(-17.0f, 17.0f), kCatwalkHeight, kCatwalkZ)
                                         : glm::vec3(rng.Next(-27.0f, 27.0f), 0.0f, rng.Next(-27.0f, 27.0f));
        // The small search radius drops points that fall well inside a machine or crate. The loop
        // ends only with 40 hits, so the mesh must have both floor and deck within reach.
        if (const std::optional<glm::vec3> p = nav.SamplePosition(want, 0.3f)) points.push_back(*p);
    }
    return points;
}

void BM_BakeFactoryMesh(benchmark::State& state) {
    // The geometry is made once outside the loop, so only the bake is timed.
    const engine::NavGeometry level = FactoryLevel();
    engine::NavBuildReport report;
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBuilder::Build(level, {}, &report));
    state.counters["polygons"] = report.polygons;
    state.counters["blobKiB"] = static_cast<double>(FactoryBlob().size()) / 1024.0;
}
BENCHMARK(BM_BakeFactoryMesh)->Unit(benchmark::kMillisecond);

void BM_LoadBakedFactoryMesh(benchmark::State& state) {
    engine::World world;
    engine::Navigation& nav = engine::Navigation::Of(world);
    for (auto _ : state) benchmark::DoNotOptimize(nav.LoadMesh(FactoryBlob(), "factory"));
}
BENCHMARK(BM_LoadBakedFactoryMesh)->Unit(benchmark::kMillisecond);

void BM_ThirtyPathRequests(benchmark::State& state) {
    engine::World world;
    engine::Navigation& nav = engine::Navigation::Of(world);
    nav.LoadMesh(FactoryBlob(), "factory");
    const std::vector<glm::vec3> points = WalkPoints(nav);
    std::size_t complete = 0;
    for (auto _ : state) {
        // Reset for each batch, so the counter is the number of complete paths among 30 and not a
        // running sum.
        complete = 0;
        for (std::size_t i = 0; i < 30; ++i) {
            // Pairs point i with point i + 17, wrapping at 40: 0 goes to 17 and 23 goes to 0. No
            // path starts at its own goal. With every fifth point on the deck, 6 requests start
            // there and 6 others end there, so 12 of the 30 change level.
            const engine::NavPath path = nav.FindPath(points[i], points[(i + 17) % points.size()]);
            complete += path.status == engine::NavPathStatus::Complete ? 1 : 0;
        }
    }
    state.counters["complete"] = static_cast<double>(complete);
}
BENCHMARK(BM_ThirtyPathRequests)->Unit(benchmark::kMicrosecond);

void BM_ThirtyAgentsFrameStep(benchmark::State& state) {
    engine::World world;
    engine::Navigation& nav = engine::Navigation::Of(world);
    nav.LoadMesh(FactoryBlob(), "factory");
    const std::vector<glm::vec3> points = WalkPoints(nav);
    std::vector<engine::NavAgent*> agents;
    std::vector<std::size_t> goal(30);
    for (std::size_t i = 0; i < 30; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Soldier");
        // The position is set before the agent is added, so the component starts out on a point
        // already snapped to the mesh.
        go.GetTransform().SetPosition(points[i]);
        agents.push_back(&go.AddComponent<engine::NavAgent>());
        agents.back()->stoppingDistance = 0.3f;
        goal[i] = (i + 11) % points.size();
        agents.back()->SetDestination(points[goal[i]]);
    }
    std::int64_t replans = 0;
    for (auto _ : state) {
        nav.Step(1.0f / 60.0f);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // Agents still on their way are left alone; only one without a path gets a new goal.
            if (agents[i]->HasPath()) continue;
            state
                .PauseTiming();  // a new order is the game's work, not the step's; it comes every few seconds
            // 7 shares no factor with 40, so an agent's goals run through all 40 points before one
            // repeats: agent 0 gets 11, 18, 25, 32, 39, 6.
            goal[i] = (goal[i] + 7) % points.size();
            agents[i]->SetDestination(points[goal[i]]);
            ++replans;
            state.ResumeTiming();
        }
    }
    // Average number of new orders per step, which shows how much of the load is agents starting
    // afresh.
    state.counters["replansPerFrame"] =
        static_cast<double>(replans) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThirtyAgentsFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
