// The level scene on Level_Factory: the area scan a battle start runs, loading the shipped nav mesh, baking
// one from the scene's colliders (the level generator's work and the load-time fallback), and a worst battle
// frame in it: 200 shot casts among 30 moving soldiers, 30 agents walking between cover points, 30 paths.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "battle/scene/battle_scene_install.h"
#include "battle/scene/level_nav.h"
#include "battle/scene/scene_area_data.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

// Loads the factory level into a world and times what the game asks of it, from scanning and nav
// mesh work to casts, agent steps and path requests. Factory does the loading in its constructor,
// outside the timed loops, and is used by every benchmark here except the nav mesh load, which
// needs just the file's bytes. The cover points it gathers become the positions of the soldiers,
// the agents and the path ends, so those loads follow the shipped level's layout.
std::string ReadLevelFile(const char* name) {
    // Binary mode matters for the nav mesh, whose bytes must arrive without newline translation. A
    // file that can't be opened reads as an empty string, which the JSON parse in Factory rejects
    // by throwing.
    std::ifstream in(std::filesystem::path(BULWARK_SOURCE_DIR) / "content/Scenes/Levels" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The factory scene built into a fresh world, as its bundle builds it.
struct Factory {
    Factory() {
        engine::Log::SetLevel(engine::LogLevel::Warn);
        game::RegisterBattleSceneComponents();
        asset = std::make_shared<engine::SceneAsset>(
            "Level_Factory", nlohmann::json::parse(ReadLevelFile("Level_Factory.scene")));
        // The builder captures this and reads asset when the scene loads, so asset is filled first
        // and a Factory must not be moved or copied while its world can still load the scene.
        world.Scenes().RegisterBuilder("Level_Factory", [this](engine::Scene& scene) {
            engine::BuildSceneRoots(*asset, scene);
            return true;
        });
        world.Scenes().LoadScene("Level_Factory");
        // The scene has to be fully built when LoadScene returns, because the area is looked up
        // and used at once.
        area = engine::GameObject::Find("Area");
        data.Init(*area);
        const std::string nav = ReadLevelFile("Level_Factory.nav");
        engine::Navigation::Of(world).LoadMesh(std::vector<std::uint8_t>(nav.begin(), nav.end()));
        // Flattens the cover points of every kind but Boss into one list. It must not end up
        // empty: the benchmarks below take indices modulo its size.
        for (const auto& [kind, list] : data.area.enemyCoverPoints) {
            if (kind == game::EnemyPositionKind::Boss) continue;
            for (const auto& p : list) covers.push_back(p.Get()->GetTransform().Position());
        }
    }
    // A plain pointer into the loaded scene, valid only while that object lives.
    engine::GameObject* area = nullptr;
    game::SceneData data;
    std::vector<glm::vec3> covers;
    engine::World world;
    std::shared_ptr<engine::SceneAsset> asset;
};

void BM_ScanFactoryArea(benchmark::State& state) {
    Factory level;
    // Separate from level.data, which the Factory constructor has already filled. The same object
    // is scanned into on each pass, so repeated Init calls are what is timed.
    game::SceneData data;
    for (auto _ : state) {
        // The carrier went with the first scan; these measure the marker and cover walk.
        data.Init(*level.area);
        benchmark::DoNotOptimize(data.area.obstacles.Size());
    }
}
BENCHMARK(BM_ScanFactoryArea)->Unit(benchmark::kMicrosecond);

void BM_LoadFactoryNavMesh(benchmark::State& state) {
    engine::World world;
    // Read and converted once before the loop, so disk access stays out of the figure.
    const std::string text = ReadLevelFile("Level_Factory.nav");
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    engine::Navigation& nav = engine::Navigation::Of(world);
    for (auto _ : state) benchmark::DoNotOptimize(nav.LoadMesh(bytes, "Level_Factory.nav"));
}
BENCHMARK(BM_LoadFactoryNavMesh)->Unit(benchmark::kMillisecond);

void BM_BakeFactoryNavMeshFromTheScene(benchmark::State& state) {
    Factory level;
    const std::vector<engine::GameObject*> roots = level.world.Scenes().ActiveScene().Roots();
    // Using the size of the result keeps the bake from being dropped as unused work.
    for (auto _ : state) benchmark::DoNotOptimize(game::BakeLevelNavMesh(roots).size());
}
BENCHMARK(BM_BakeFactoryNavMeshFromTheScene)->Unit(benchmark::kMillisecond);

// 30 kinematic capsule soldiers with a head hitbox each, moved every frame, and 200 shot casts from the
// player's camera toward them (sync included).
void BM_FactoryShotCastsAmongThirtyMovingSoldiers(benchmark::State& state) {
    Factory level;
    engine::Physics& physics = engine::Physics::Of(level.world);
    std::vector<engine::Transform*> soldiers;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& body = engine::GameObject::Create("Soldier" + std::to_string(i));
        body.SetLayer(*engine::LayerFromName("FoeNpc"));
        body.AddComponent<engine::CapsuleCollider>();
        // Kinematic, so the positions written in the loop place the soldiers and the simulation
        // does not push them about.
        body.AddComponent<engine::Rigidbody>().SetKinematic(true);
        // As a child of the body, the head follows when the loop moves the soldier, and it shares
        // the body's layer so that the same cast mask finds both.
        engine::GameObject& head = engine::GameObject::Create("Head", &body.GetTransform());
        head.SetLayer(body.Layer());
        head.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        head.AddComponent<engine::SphereCollider>();
        soldiers.push_back(&body.GetTransform());
    }
    const std::uint32_t mask = engine::LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"});
    const glm::vec3 eye{1.6f, 1.75f, 0.0f};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const glm::vec3 home = level.covers[i % level.covers.size()];
            // Each soldier sways up to 0.3 to either side of its cover point, one unit above it.
            // At 0.1 radian a frame a full sway takes about 63 frames, and adding i keeps the
            // soldiers out of step. With fewer than 30 cover points, some share one.
            soldiers[i]->SetPosition(home + glm::vec3(0.3f * std::sin(0.1f * frame + i), 1.0f, 0.0f));
        }
        int hits = 0;
        for (int c = 0; c < 200; ++c) {
            // Casts go round the soldiers while the aim height steps through 0 to 0.8. As 5
            // divides 30, a soldier is aimed at the same height every time: soldier 7 at 0.4,
            // soldier 9 at 0.8, the centre of its head.
            const glm::vec3 target =
                soldiers[c % soldiers.size()]->Position() + glm::vec3(0.0f, 0.2f * (c % 5), 0.0f);
            // Counts a hit on any of the four masked layers, whether or not it is a soldier.
            hits += physics.SphereCast(eye, 0.1f, target - eye, 5000.0f, mask).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FactoryShotCastsAmongThirtyMovingSoldiers)->Unit(benchmark::kMillisecond);

// 30 agents walking between the factory's cover points: one frame's step.
void BM_FactoryThirtyAgentsStep(benchmark::State& state) {
    Factory level;
    engine::Navigation& nav = engine::Navigation::Of(level.world);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Agent" + std::to_string(i));
        go.GetTransform().SetPosition(level.covers[static_cast<std::size_t>(i) % level.covers.size()]);
        agents.push_back(&go.AddComponent<engine::NavAgent>());
    }
    int leg = 0;
    for (auto _ : state) {
        // Choosing destinations is kept off the clock, so the figure covers the navigation step
        // alone.
        state.PauseTiming();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // Only agents without a path get a new goal, and leg grows with each one handed out,
            // so a later refill of the same agent tends to lead elsewhere. If all 30 are idle on
            // the first pass, agent 2 draws leg 3 and heads for cover 7 * 2 + 3 = 17, modulo the
            // list size.
            if (!agents[i]->HasPath())
                agents[i]->SetDestination(
                    level.covers[(i * 7 + static_cast<std::size_t>(++leg)) % level.covers.size()]);
        }
        state.ResumeTiming();
        nav.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FactoryThirtyAgentsStep)->Unit(benchmark::kMicrosecond);

// 30 path requests between the factory's cover points (ground and upper level alike).
void BM_FactoryThirtyPathRequests(benchmark::State& state) {
    Factory level;
    engine::Navigation& nav = engine::Navigation::Of(level.world);
    const std::size_t n = level.covers.size();
    for (auto _ : state) {
        float length = 0.0f;
        // The pairs depend on i alone, so every iteration asks for the same 30 paths: request 0
        // runs from cover 0 to 3, request 4 from cover 4 to 23, wrapped to the list size. Summing
        // the lengths makes use of each result.
        for (std::size_t i = 0; i < 30; ++i)
            length += nav.FindPath(level.covers[i % n], level.covers[(i * 5 + 3) % n]).Length();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_FactoryThirtyPathRequests)->Unit(benchmark::kMillisecond);

}  // namespace
