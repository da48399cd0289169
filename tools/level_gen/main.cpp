// tools/level_gen: writes the three level scenes (harbour, desert town, factory) into content/Scenes/Levels.
// The output is committed, so the build never runs this tool.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "battle/scene/battle_scene_install.h"
#include "battle/scene/level_nav.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "tools/level_gen/layout.h"

namespace fs = std::filesystem;

namespace {

// Builds the scene for real and bakes the nav mesh from its colliders, as the game would at load.
std::vector<std::uint8_t> BakeNavMesh(const std::string& name, const std::string& text) {
    engine::World world;
    const auto asset = std::make_shared<engine::SceneAsset>(name, nlohmann::json::parse(text));
    world.Scenes().RegisterBuilder(name, [&asset](engine::Scene& scene) {
        engine::BuildSceneRoots(*asset, scene);
        return true;
    });
    if (!world.Scenes().LoadScene(name)) return {};
    return game::BakeLevelNavMesh(world.Scenes().ActiveScene().Roots());
}

bool WriteFile(const fs::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::fprintf(stderr, "level_gen: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the level scenes into content/"};
    std::string content = BULWARK_SOURCE_DIR "/content";
    app.add_option("--content", content, "the content folder to write into");
    CLI11_PARSE(app, argc, argv);

    const fs::path dir = fs::path(content) / "Scenes" / "Levels";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "level_gen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    game::RegisterBattleSceneComponents();
    for (const level_gen::Theme& theme :
         {level_gen::HarborTheme(), level_gen::DesertTheme(), level_gen::FactoryTheme()}) {
        const fs::path file = dir / (theme.sceneName + ".scene");
        const std::string text = level_gen::BuildLevel(theme).dump(1) + "\n";
        if (!WriteFile(file, text.data(), text.size())) return 1;
        // The nav mesh ships beside the scene: "<scene>.nav", raw bytes.
        const std::vector<std::uint8_t> nav = BakeNavMesh(theme.sceneName, text);
        if (nav.empty()) {
            std::fprintf(stderr, "level_gen: the nav mesh of %s did not bake\n", theme.sceneName.c_str());
            return 1;
        }
        if (!WriteFile(dir / (theme.sceneName + ".nav"), nav.data(), nav.size())) return 1;
        std::printf("level_gen: wrote %s and its nav mesh (%zu bytes)\n", file.string().c_str(), nav.size());
    }
    return 0;
}
