// The worst frame of shot probes: 30 enemies (a kinematic capsule body plus head and body hitboxes) move,
// then 200 sphere casts (radius 0.1, 5000 m, the shot mask) go out from the player's camera. Queries sync
// the moved transforms themselves, so the sync is inside the measured time. The level is our own fixture
// the size of the factory level: a 60 x 90 m floor, walls, machines, catwalks, pipes and cover crates.
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/random.h"

namespace {

void Box(const glm::vec3& position, const glm::vec3& size, const char* layer) {
    engine::GameObject& go = engine::GameObject::Create("box");
    go.GetTransform().SetPosition(position);
    go.SetLayer(*engine::LayerFromName(layer));
    go.AddComponent<engine::BoxCollider>().SetSize(size);
}

struct Battle {
    engine::World world;
    std::vector<engine::Transform*> enemies;
    std::vector<glm::vec3> homes;
    std::vector<glm::vec3> targets;
    std::uint32_t shotMask = engine::LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"});
    glm::vec3 camera{0.0f, 1.3f, -2.0f};

    Battle() {
        engine::Random random(7);
        Box({0, -0.5f, 30}, {60, 1, 90}, "FloorLand");
        Box({0, 4, 75}, {60, 8, 1}, "Default");  // back wall
        Box({-30, 4, 30}, {1, 8, 90}, "Default");
        Box({30, 4, 30}, {1, 8, 90}, "Default");
        for (int i = 0; i < 40; ++i) {  // machines
            Box({random.Range(-27.0f, 27.0f), 1.5f, random.Range(15.0f, 70.0f)},
                {random.Range(1.0f, 4.0f), 3.0f, random.Range(1.0f, 4.0f)}, "Default");
        }
        for (int i = 0; i < 12; ++i) {  // catwalks and their rails
            const float z = 20.0f + 4.0f * static_cast<float>(i);
            Box({0, 4.0f, z}, {40, 0.2f, 1.5f}, "FloorLand");
            Box({0, 4.6f, z + 0.7f}, {40, 0.1f, 0.1f}, "Default");
        }
        for (int i = 0; i < 30; ++i) {  // pipes
            engine::GameObject& pipe = engine::GameObject::Create("pipe");
            pipe.GetTransform().SetPosition(
                {random.Range(-28.0f, 28.0f), random.Range(2.0f, 7.0f), random.Range(10.0f, 72.0f)});
            pipe.GetTransform().SetEulerAngles({0, 0, 90});
            auto& c = pipe.AddComponent<engine::CylinderCollider>();
            c.SetRadius(0.3f);
            c.SetHeight(random.Range(4.0f, 12.0f));
        }
        for (int i = 0; i < 40; ++i) {  // crates and fences: enemy cover
            Box({random.Range(-25.0f, 25.0f), 0.5f, random.Range(8.0f, 60.0f)}, {1.5f, 1.0f, 0.6f},
                "OBSystem");
        }
        Box({-1.5f, 0.5f, 1.0f}, {1.5f, 1.0f, 0.6f}, "OBSystem");  // the player's own cover
        Box({1.5f, 0.5f, 1.0f}, {1.5f, 1.0f, 0.6f}, "OBSystem");
        for (int i = 0; i < 30; ++i) {
            engine::GameObject& enemy = engine::GameObject::Create("enemy");
            const glm::vec3 home{random.Range(-20.0f, 20.0f), i % 3 == 0 ? 4.1f : 0.0f,
                                 random.Range(12.0f, 45.0f)};
            enemy.GetTransform().SetPosition(home);
            enemy.SetLayer(10);
            auto& capsule = enemy.AddComponent<engine::CapsuleCollider>();
            capsule.SetCenter({0, 0.9f, 0});
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.8f);
            enemy.AddComponent<engine::Rigidbody>().SetKinematic(true);
            engine::GameObject& head = engine::GameObject::Create("head", &enemy.GetTransform());
            head.GetTransform().SetLocalPosition({0, 1.65f, 0});
            head.SetLayer(10);
            head.AddComponent<engine::SphereCollider>().SetRadius(0.15f);
            engine::GameObject& body = engine::GameObject::Create("body", &enemy.GetTransform());
            body.GetTransform().SetLocalPosition({0, 1.1f, 0});
            body.SetLayer(10);
            body.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.7f, 0.3f});
            enemies.push_back(&enemy.GetTransform());
            homes.push_back(home);
        }
        // Aim points: half at enemies' chests, half across the level (cover, walls, misses into the sky).
        for (int i = 0; i < 200; ++i) {
            if (i % 2 == 0) {
                targets.push_back(homes[static_cast<std::size_t>(i / 2) % homes.size()] +
                                  glm::vec3(0, 1.1f, 0));
            } else {
                targets.push_back(
                    {random.Range(-30.0f, 30.0f), random.Range(0.0f, 12.0f), random.Range(5.0f, 80.0f)});
            }
        }
        // A level that has been running: a few steps settle Bullet's broadphase (resting scenery moves to
        // its static tree).
        for (int i = 0; i < 50; ++i) engine::Physics::Of(world).Step();
    }

    void MoveEnemies(int frame) {
        const float t = static_cast<float>(frame) * 0.016f;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const float phase = t + static_cast<float>(i);
            enemies[i]->SetPosition(homes[i] + glm::vec3(std::sin(phase), 0.0f, 0.5f * std::cos(phase)));
            enemies[i]->SetEulerAngles({0, 30.0f * phase, 0});
        }
    }

    int Shoot() {
        engine::Physics& physics = engine::Physics::Of(world);
        int hits = 0;
        for (const glm::vec3& target : targets) {
            if (physics.SphereCast(camera, 0.1f, target - camera, 5000.0f, shotMask)) ++hits;
        }
        return hits;
    }
};

void BM_SphereCastsWithMovingEnemies(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warn);
    Battle battle;
    int frame = 0;
    for (auto _ : state) {
        battle.MoveEnemies(frame++);
        benchmark::DoNotOptimize(battle.Shoot());
    }
    state.counters["colliders"] = engine::Physics::Of(battle.world).ColliderCount();
}
BENCHMARK(BM_SphereCastsWithMovingEnemies)->Unit(benchmark::kMillisecond);

// The same frame with one fixed step as well (a frame of a 50 Hz step).
void BM_SphereCastsAndAFixedStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warn);
    Battle battle;
    int frame = 0;
    for (auto _ : state) {
        battle.MoveEnemies(frame++);
        engine::Physics::Of(battle.world).Step();
        benchmark::DoNotOptimize(battle.Shoot());
    }
}
BENCHMARK(BM_SphereCastsAndAFixedStep)->Unit(benchmark::kMillisecond);

}  // namespace
