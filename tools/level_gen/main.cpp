// tools/level_gen: writes the three level scenes (harbour, desert town, factory) into content/Scenes/Levels.
// The output is committed, so the build never runs this tool.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/level_gen/layout.h"

namespace fs = std::filesystem;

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
    // TODO: bake each level's navigation mesh from its static colliders and write it beside the scene once
    // the navigation module offers its builder; until then the scene service builds one at load.
    for (const level_gen::Theme& theme :
         {level_gen::HarborTheme(), level_gen::DesertTheme(), level_gen::FactoryTheme()}) {
        const fs::path file = dir / (theme.sceneName + ".scene");
        std::ofstream out(file, std::ios::binary);
        out << level_gen::BuildLevel(theme).dump(1) << '\n';
        if (!out) {
            std::fprintf(stderr, "level_gen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("level_gen: wrote %s\n", file.string().c_str());
    }
    return 0;
}
