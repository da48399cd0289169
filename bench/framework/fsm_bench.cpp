// One frame of an FsmManager ticking 500 machines (the enemy side of a crowded battle).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/framework/fsm_manager.h"

namespace {

struct Soldier {
    float aim = 0.0f;
};

class AimState final : public game::FsmState<Soldier> {
public:
    void OnUpdate(game::Fsm<Soldier>& fsm, float elapsed, float) override { fsm.GetOwner().aim += elapsed; }
};
// Never entered: it only gives each machine a second state beside the running one.
class IdleState final : public game::FsmState<Soldier> {};

void BM_TickFiveHundredMachines(benchmark::State& state) {
    game::FsmManager manager;
    // Sized once, before any machine is created over an element. The machines write through to
    // these owners, so the vector must not grow afterwards.
    std::vector<Soldier> soldiers(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        // Keys run from 1000 to 1499 for 500 machines, so each is unique and equally long.
        const std::string key = std::to_string(1000 + i);
        game::Fsm<Soldier>::StateList states;
        states.push_back(std::make_unique<IdleState>());
        states.push_back(std::make_unique<AimState>());
        manager.Create(soldiers[i], key, std::move(states))->Start<AimState>(key);
    }
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(soldiers.front().aim);
    // Counts machine updates, not frames: 500 for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickFiveHundredMachines)->Arg(500);

}  // namespace
