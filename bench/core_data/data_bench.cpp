// Start-up costs of the data layer: parsing the 23 shipped tables, and opening and saving a large save file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/data/config_loader.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace {

std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("BULWARK_SOURCE_DIR")) return env;
    return BULWARK_SOURCE_DIR;
}

// All 23 tables from content/GameJson, read and parsed as the loading screen does.
void BM_LoadAllTables(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warn);
    const auto folder = SourceDir() / "content" / "GameJson";
    std::size_t rows = 0;
    for (auto _ : state) {
        game::ConfigLoader loader(game::MakeFolderConfigSource(folder));
        loader.Init({});
        if (loader.HasFailures()) state.SkipWithError("a shipped table failed to load");
        rows = loader.LocalizedTextRows().size() + loader.LevelRows().size() + loader.GunRows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["text+level+gun rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void FillStore(engine::Prefs& prefs, int keys) {
    for (int i = 0; i < keys; ++i) {
        prefs.SetInt("LvUpCountGun" + std::to_string(i), i);
        prefs.SetFloat("GameCamSniperSenti" + std::to_string(i), 0.5f);
        prefs.SetString("Video_notOld_Time" + std::to_string(i), "0,0,0,0,0,0,0");
    }
}

// A save of a store with 3 x N keys: serialise, write, fsync, rename.
void BM_SavePrefs(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "bulwark-bench-prefs";
    std::filesystem::create_directories(dir);
    engine::Prefs prefs(dir / "prefs.json");
    FillStore(prefs, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        prefs.SetInt("YouXi_Pass_ID", 2);
        benchmark::DoNotOptimize(prefs.Save());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "prefs.json"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePrefs)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening (reading and parsing) the same store, as at start-up.
void BM_OpenPrefs(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "bulwark-bench-prefs-open";
    std::filesystem::create_directories(dir);
    {
        engine::Prefs prefs(dir / "prefs.json");
        FillStore(prefs, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        engine::Prefs prefs(dir / "prefs.json");
        benchmark::DoNotOptimize(prefs.Count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenPrefs)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
