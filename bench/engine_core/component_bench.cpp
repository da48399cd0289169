// Component look-ups: GetComponent<T> on an object with 8 components, for the last one, for a base class
// and for a missing type; GetComponents<T> into a caller's buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// A common base between Behaviour and the numbered parts, so that a look-up by base class has
// something to match. Each N makes a separate component type.
class Part : public Behaviour {};
template <int N>
class PartN final : public ComponentBase<PartN<N>, Part> {};
// Never added to the object, so looking for it has to fail.
class Missing final : public ComponentBase<Missing> {};

struct EightComponents {
    // Must come before `go`: members are initialised in declaration order, and the object needs a
    // world to be created in.
    World world;
    GameObject* go = &GameObject::Create("eight");
    EightComponents() {
        go->AddComponent<PartN<1>>();
        go->AddComponent<PartN<2>>();
        go->AddComponent<PartN<3>>();
        go->AddComponent<PartN<4>>();
        go->AddComponent<PartN<5>>();
        go->AddComponent<PartN<6>>();
        go->AddComponent<PartN<7>>();  // with the transform: 8 components
    }
};

void BM_GetComponentLastOfEight(benchmark::State& state) {
    EightComponents f;
    // DoNotOptimize keeps the compiler from dropping a look-up whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(f.go->GetComponent<PartN<7>>());
}
BENCHMARK(BM_GetComponentLastOfEight);

void BM_GetComponentThroughBase(benchmark::State& state) {
    EightComponents f;
    // Seven of the eight components derive from Part, so this times matching by base class, not
    // the search for one exact type.
    for (auto _ : state) benchmark::DoNotOptimize(f.go->GetComponent<Part>());
}
BENCHMARK(BM_GetComponentThroughBase);

void BM_GetComponentMissing(benchmark::State& state) {
    EightComponents f;
    for (auto _ : state) benchmark::DoNotOptimize(f.go->GetComponent<Missing>());
}
BENCHMARK(BM_GetComponentMissing);

void BM_GetComponentsAllParts(benchmark::State& state) {
    EightComponents f;
    for (auto _ : state) {
        // The vector is made and freed in each iteration, so the allocation for its seven pointers
        // is part of the measured time.
        std::vector<Part*> parts = f.go->GetComponents<Part>();
        benchmark::DoNotOptimize(parts.data());
    }
}
BENCHMARK(BM_GetComponentsAllParts);

}  // namespace
