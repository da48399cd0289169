// Delivery cost of the facade: notifications to 10 mediators, each handling the name through its map.
// Target: under 200 ns per delivery per observer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/framework/facade.h"
#include "core/framework/mediator.h"

namespace {

class CountingMediator final : public game::Mediator {
public:
    explicit CountingMediator(std::string name) : Mediator(std::move(name)) {}
    std::vector<std::string> ListNotificationInterests() override {
        // The handler reads the first body value and adds it to the total, so a delivery includes
        // a map lookup and a real body access. With the body sent below it adds 80 each time.
        return {RegistEvent("BATTLE_HUD_PLAYER_HP",
                            [this](game::INotification& n) { total += n.BodyAt(0).AsInt(); }),
                RegistEvent("OTHER", [](game::INotification&) {})};
    }
    long long total = 0;
};

void Setup(int mediators) {
    // The facade is shared by the whole process, so mediators left from an earlier run would
    // receive the notifications too and spoil the per-delivery figure.
    game::Facade::ResetForTests();
    for (int i = 0; i < mediators; ++i) {
        game::Facade::Instance().RegisterMediator(
            std::make_shared<CountingMediator>("M" + std::to_string(i)));
    }
}

void BM_SendToMediators(benchmark::State& state) {
    const int mediators = static_cast<int>(state.range(0));
    Setup(mediators);
    game::Facade& facade = game::Facade::Instance();
    for (auto _ : state) {
        for (int i = 0; i < 1'000'000; ++i)
            facade.SendNotification("BATTLE_HUD_PLAYER_HP", game::BodyArray{80, 100});
    }
    const double deliveries = static_cast<double>(state.iterations()) * 1'000'000.0 * mediators;
    // A rate is deliveries per second; kInvert turns it into seconds per delivery. The value is
    // therefore in seconds, and 150 ns is 1.5e-7.
    state.counters["ns_per_delivery"] =
        benchmark::Counter(deliveries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["deliveries"] = deliveries;
    game::Facade::ResetForTests();
}
BENCHMARK(BM_SendToMediators)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SendWithoutBody(benchmark::State& state) {
    Setup(10);
    game::Facade& facade = game::Facade::Instance();
    // The handler for this name is empty, so the loop times the delivery alone. Each send reaches
    // the 10 mediators, hence the factor of 10 below.
    for (auto _ : state) facade.SendNotification("OTHER");
    state.counters["ns_per_delivery"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game::Facade::ResetForTests();
}
BENCHMARK(BM_SendWithoutBody);

}  // namespace
