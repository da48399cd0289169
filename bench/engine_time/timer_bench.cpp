// bench/engine_time/timer_bench.cpp: one frame's Tick over 10,000 running timers (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include "engine/core/frame_time.h"
#include "engine/time/timer_queue.h"

namespace {

engine::FrameTime Frame() {
    engine::FrameTime f;
    f.deltaSeconds = 1.0f / 60.0f;
    f.unscaledDeltaSeconds = 1.0f / 60.0f;
    return f;
}

// A battle-like mix: long one-shots, repeating ticks and a quarter with a per-frame update.
void BM_Tick10000Timers(benchmark::State& state) {
    engine::TimerQueue q;
    int fired = 0;
    float seen = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        engine::TimerOptions opts;
        opts.realTime = (i % 7) == 0;
        if (i % 4 == 0) opts.onUpdate = [&seen](float e) { seen += e; };
        if (i % 2 == 0) {
            q.Once(
                1e6f, [&fired] { ++fired; }, std::move(opts));
        } else {
            q.Repeat(
                0.05f + 0.001f * static_cast<float>(i % 50), [&fired] { ++fired; }, std::move(opts));
        }
    }
    const engine::FrameTime f = Frame();
    for (auto _ : state) {
        q.Tick(f);
        benchmark::DoNotOptimize(fired);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["timers"] = static_cast<double>(q.Count());
}
BENCHMARK(BM_Tick10000Timers)->Unit(benchmark::kMicrosecond);

}  // namespace
