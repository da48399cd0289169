// bench/battle_enemies/wave_plan_bench.cpp: one wave plan of the shipped level-50 row (the longest plan
// the tables give) at the default rifle's damage per second. Goal: at most 20 us a plan.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/random/battle_random.h"
#include "core/data/config_loader.h"

namespace {

const game::ConfigLoader& Tables() {
    static game::ConfigLoader loader(
        game::MakeFolderConfigSource(std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / "GameJson"));
    // The comma expression gives Init a place in a static initialiser, so the tables load once per
    // process. The loader is static too, which keeps the returned reference and the rows read from
    // it valid.
    static const bool loaded = (loader.Init([] {}), true);
    (void)loaded;
    return loader;
}

void BM_PlanLevel50(benchmark::State& state) {
    const game::ConfigLoader& tables = Tables();
    // Both tables are indexed at 49 below, so each needs at least 50 rows.
    if (tables.LevelEnemyRows().size() < 50 || tables.LevelRows().size() < 50) {
        state.SkipWithError("content/GameJson holds no level-50 row");
        return;
    }
    const game::LevelEnemyConfigRow& row = tables.LevelEnemyRows()[49];
    const game::WavePlanInputs inputs{.dps = 166,
                                      .hpFactor = static_cast<float>(tables.LevelRows()[49].HealthRate),
                                      .reachedLevel = 50,
                                      .enemyRows = tables.EnemyRows()};
    game::EnemyWavePlanService planner;
    // A fixed seed repeats the same sequence on every run. The generator stays outside the loop,
    // so successive plans draw on from it and can differ.
    engine::Random random(game::BattleRandom::SeedOf(1, 50, "plan"));
    std::size_t planned = 0;
    for (auto _ : state) {
        planner.Plan(row, inputs, random);
        planned += planner.GetPlannedEnemies().size();
        benchmark::DoNotOptimize(planner.GetPlannedEnemies().data());
    }
    // Mean number of enemies per plan, since planned sums over all iterations.
    state.counters["enemies"] =
        benchmark::Counter(static_cast<double>(planned) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlanLevel50)->Unit(benchmark::kMicrosecond);

}  // namespace
