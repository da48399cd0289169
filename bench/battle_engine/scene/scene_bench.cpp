// The level scene on Level_Factory: the area scan a battle start runs, loading the shipped nav mesh, and
// baking one from the scene's colliders (what the level generator does, and the load-time fallback).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "battle/scene/battle_scene_install.h"
#include "battle/scene/level_nav.h"
#include "battle/scene/scene_area_data.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"

namespace {

std::string ReadLevelFile(const char* name) {
    std::ifstream in(std::filesystem::path(BULWARK_SOURCE_DIR) / "content/Scenes/Levels" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The factory scene built into a fresh world, as its bundle builds it.
struct Factory {
    Factory() {
        engine::Log::SetLevel(engine::LogLevel::Warn);
        game::RegisterBattleSceneComponents();
        asset = std::make_shared<engine::SceneAsset>(
            "Level_Factory", nlohmann::json::parse(ReadLevelFile("Level_Factory.scene")));
        world.Scenes().RegisterBuilder("Level_Factory", [this](engine::Scene& scene) {
            engine::BuildSceneRoots(*asset, scene);
            return true;
        });
        world.Scenes().LoadScene("Level_Factory");
    }
    engine::World world;
    std::shared_ptr<engine::SceneAsset> asset;
};

void BM_ScanFactoryArea(benchmark::State& state) {
    Factory level;
    engine::GameObject* area = engine::GameObject::Find("Area");
    game::SceneData data;
    for (auto _ : state) {
        // The carrier is destroyed by the first scan; later scans measure the marker and cover walk.
        data.Init(*area);
        benchmark::DoNotOptimize(data.area.obstacles.Size());
    }
}
BENCHMARK(BM_ScanFactoryArea)->Unit(benchmark::kMicrosecond);

void BM_LoadFactoryNavMesh(benchmark::State& state) {
    engine::World world;
    const std::string text = ReadLevelFile("Level_Factory.nav");
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    engine::Navigation& nav = engine::Navigation::Of(world);
    for (auto _ : state) benchmark::DoNotOptimize(nav.LoadMesh(bytes, "Level_Factory.nav"));
}
BENCHMARK(BM_LoadFactoryNavMesh)->Unit(benchmark::kMillisecond);

void BM_BakeFactoryNavMeshFromTheScene(benchmark::State& state) {
    Factory level;
    const std::vector<engine::GameObject*> roots = level.world.Scenes().ActiveScene().Roots();
    for (auto _ : state) benchmark::DoNotOptimize(game::BakeLevelNavMesh(roots).size());
}
BENCHMARK(BM_BakeFactoryNavMeshFromTheScene)->Unit(benchmark::kMillisecond);

}  // namespace
