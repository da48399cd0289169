// Frame overhead of the runtime: an empty headless frame, and 2,000 objects each with an updating component.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"

namespace {

class Spin final : public engine::ComponentBase<Spin> {
public:
    float angle = 0.0f;
    void Update(const engine::FrameTime& time) override { angle += 90.0f * time.deltaSeconds; }
};

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    engine::Runtime runtime({.headless = true});
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_EmptyHeadlessFrame);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Runtime runtime({.headless = true});
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Spinner").AddComponent<Spin>();
    runtime.Step();  // Start runs once, outside the measurement
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(2000);

}  // namespace
