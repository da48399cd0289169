// A battle's render work on the CPU, headless: 200 receivers, a battle camera, two shadow cameras with their
// projectors, 30 particle effects and 30 tracer trails. Measures the particle step and the frame build.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

namespace {

// Builds one populated battle world per benchmark and times two things over it: a complete world
// frame, and turning the world into a frame submission. The constructor places the cameras,
// projectors, props and effects, then runs frames until the effects settle, all before timing
// starts. The step benchmark keeps advancing that world through Frame, while the build benchmark
// leaves the clock alone and submits the same settled state again and again.
struct Battle {
    engine::World world;
    engine::NullRenderBackend backend{{1280, 720}};

    Battle() {
        engine::GameObject::Create("BattleCamera").AddComponent<engine::Camera>();
        auto shadowTexture = engine::RenderTexture::Create(
            {.width = 512, .height = 512, .depthBits = 0, .format = engine::TextureFormat::R8});
        // Camera and projector of a pair take the same size, so the area thrown onto the ground
        // matches the area captured. Both pairs use the one texture.
        for (const float size : {2.0f, 9.0f}) {
            engine::GameObject& go = engine::GameObject::Create("ProjectorShadow");
            go.GetTransform().SetPosition({0, 20, 10});
            go.GetTransform().SetEulerAngles({70, 0, 0});
            auto& camera = go.AddComponent<engine::Camera>();
            camera.orthographic = true;
            camera.orthographicSize = size;
            camera.depth = -100.0f;
            // Of the props below, those on layer 19 are drawn into the shadow texture; none is put
            // on layer 14.
            camera.cullingMask = (1u << 19) | (1u << 14);
            camera.targetTexture = shadowTexture;
            camera.SetReplacementShader(engine::Shaders::kSilhouette, "RenderType");
            auto& projector = go.AddComponent<engine::Projector>();
            projector.orthographicSize = size;
            // The field lists layers to skip, so the complement leaves just 11 and 9 to receive
            // shadows: half of the props.
            projector.ignoreLayers = ~((1u << 11) | (1u << 9));
            projector.material->SetTexture("_ShadowTex", shadowTexture);
        }
        for (int i = 0; i < 200; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Prop");
            go.SetLayer(i % 4 == 0 ? 11 : i % 4 == 1 ? 9 : i % 4 == 2 ? 19 : 0);
            // Twenty columns one unit apart and ten rows three apart: prop 47 is column 7, row 2,
            // so it stands at x = -3, z = 6.
            go.GetTransform().SetPosition(
                {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) * 3.0f});
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
            r.material = engine::Materials::DefaultLit();
        }
        for (int i = 0; i < 30; ++i) {
            engine::GameObject& fx = engine::GameObject::Create("Eff_HitBlood");
            fx.GetTransform().SetPosition({static_cast<float>(i) - 15.0f, 1, 12});
            auto& ps = fx.AddComponent<engine::ParticleSystem>();
            ps.rateOverTime = 20.0f;
            ps.startLifetime = 1.0f;
            ps.gravityModifier = 1.0f;
            auto& trail = engine::GameObject::Create("Tracer").AddComponent<engine::TrailRenderer>();
            trail.time = 0.2f;
        }
        // 120 frames are two seconds, longer than the 1 s particle lifetime and the 0.2 s trail.
        // At 20 particles a second each system then holds about 20.
        for (int i = 0; i < 120; ++i) Frame();  // particles and trails at their steady counts
    }
    void Frame() {
        world.BeginFrame(1.0 / 60.0);
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
    }
};

void BM_StepParticlesAndTrails(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) battle.Frame();
}
BENCHMARK(BM_StepParticlesAndTrails)->Unit(benchmark::kMicrosecond);

void BM_BuildFrameWithShadowsAndEffects(benchmark::State& state) {
    Battle battle;
    std::size_t items = 0;
    for (auto _ : state) {
        const engine::FrameSubmission frame =
            engine::RenderSystem::Of(battle.world).BuildFrame(battle.world, {1280, 720});
        // Reset on each pass, so the counter reports the items of one frame and not a sum over
        // iterations.
        items = 0;
        for (const auto& pass : frame.cameras) items += pass.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildFrameWithShadowsAndEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
