// bench/engine_time/tween_bench.cpp: one frame's Tick over 5,000 running tweens (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/tween.h"

namespace {

engine::FrameTime Frame() {
    engine::FrameTime f;
    f.deltaSeconds = 1.0f / 60.0f;
    f.unscaledDeltaSeconds = 1.0f / 60.0f;
    return f;
}

// Float tweens through setters, as UI fades and fills run: endless yoyos so they never finish mid-run.
void BM_Tick5000ValueTweens(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(5000, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        tweens
            .To(0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100),
                [&values, i](float v) { values[i] = v; })
            .SetEase(i % 2 == 0 ? engine::Ease::OutQuad : engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopKind::Yoyo);
    }
    const engine::FrameTime f = Frame();
    for (auto _ : state) {
        tweens.Tick(f);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Tick5000ValueTweens)->Unit(benchmark::kMicrosecond);

// Transform tweens on 5,000 objects (move, scale and Catmull-Rom paths), so the cost of the transform
// hierarchy's setters is included.
void BM_Tick5000TransformTweens(benchmark::State& state) {
    engine::World world;
    engine::TweenManager tweens;
    engine::GameObject& root = engine::GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i) {
        engine::Transform& t = engine::GameObject::Create("Item", &root.GetTransform()).GetTransform();
        const float k = static_cast<float>(i % 100);
        engine::Tween tween;
        switch (i % 3) {
            case 0:
                tween = tweens.LocalMoveTo(t, {k, 1.0f, 0.0f}, 1.0f);
                break;
            case 1:
                tween = tweens.ScaleTo(t, glm::vec3(2.0f), 1.0f);
                break;
            default:
                tween = tweens.Path(t, {{0, 0, 0}, {k, 2, 0}, {k, 4, 1}}, 1.0f, engine::PathKind::CatmullRom,
                                    true, 10, engine::PathOrient::Side2D);
                break;
        }
        tween.SetLoops(-1, engine::LoopKind::Yoyo);
    }
    const engine::FrameTime f = Frame();
    for (auto _ : state) tweens.Tick(f);
}
BENCHMARK(BM_Tick5000TransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
