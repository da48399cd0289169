// bench/battle_visuals/shot_visuals_bench.cpp: a minute of heavy fire, headless on the fixed step: 100
// tracers a second (each with a casing) from a rifle and a sniper with their muzzle flashes. Reports the
// frame cost of tracers, flashes and casings, and how many objects were made once the pools were warm (the
// goal is none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "battle/player/visuals/shot_visuals.h"
#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "tests/support/content_templates.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 60 * 60;
constexpr double kTracersPerSecond = 100.0;

struct FireRange {
    FireRange() {
        engine::RegisterRenderComponents();
        game::RegisterShotVisualComponents();
        game::BattleRandom::Instance().Reseed(1, 1);
        templates.immediate = true;
        layer = &engine::GameObject::Create("PlayerObjects").GetTransform();
        pools = std::make_unique<game::ShotVisualPools>(layer);
        for (const char* name : {"MuzzleFlash_Rifle", "MuzzleFlash_Sniper"}) {
            engine::GameObject* root = game::testing_support::ContentTemplates::Build(
                std::string("Assets.Pro_ca_ject.Prefabs.MuzzleFlash.") + name + ".prefab");
            root->SetActive(true);
            flashes.push_back(root->GetComponent<game::MuzzleFlash>());
        }
        flashes[0]->duration = 0.1f;  // the rifle's shot interval
    }

    // One frame of fire: the shots owed by the rate, then the world's update, timers and late update.
    void Frame() {
        owed += kTracersPerSecond * kStep;
        while (owed >= 1.0) {
            owed -= 1.0;
            const bool sniper = (shot % 5) == 0;
            const float range = 20.0f + static_cast<float>(shot % 7) * 3.0f;
            const float side = std::sin(static_cast<float>(shot)) * 4.0f;
            pools->SpawnTracer(sniper ? "Tracer_Sniper" : "Tracer_Rifle", {0, 1.4f, 0}, {side, 1.0f, range},
                               sniper ? 500.0f : 300.0f);
            pools->SpawnShell({0.1f, 1.3f, 0.2f}, glm::quat(1, 0, 0, 0));
            flashes[sniper ? 1 : 0]->Trigger();
            ++shot;
        }
        world.BeginFrame(kStep);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
    }

    engine::World world;
    game::testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
    std::unique_ptr<game::ShotVisualPools> pools;
    std::vector<game::MuzzleFlash*> flashes;
    double owed = 0.0;
    int shot = 0;
};

// Each iteration is one minute of fire after a two-second warm-up.
void BM_ShotVisualsMinuteOfFire(benchmark::State& state) {
    double totalMicros = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        FireRange range;
        for (int i = 0; i < 120; ++i) range.Frame();
        const std::size_t warmObjects = engine::Object::LiveCount();
        const int warmCopies = range.pools->CreatedCount();
        state.ResumeTiming();
        double worstMicros = 0.0;
        for (int i = 0; i < kFramesPerMinute; ++i) {
            const auto start = std::chrono::steady_clock::now();
            range.Frame();
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            worstMicros = std::max(worstMicros, micros);
            totalMicros += micros;
        }
        state.PauseTiming();
        state.counters["objects_made_after_warm"] =
            static_cast<double>(engine::Object::LiveCount()) - static_cast<double>(warmObjects);
        state.counters["copies_made_after_warm"] = range.pools->CreatedCount() - warmCopies;
        state.counters["pool_copies"] = range.pools->CreatedCount();
        state.counters["worst_frame_us"] = worstMicros;
        state.ResumeTiming();
    }
    state.counters["mean_frame_us"] =
        totalMicros / (static_cast<double>(state.iterations()) * kFramesPerMinute);
}
BENCHMARK(BM_ShotVisualsMinuteOfFire)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
