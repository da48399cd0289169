// tools/sprite_gen: draws the sprite set "ResSpOfGameObj" (gun icons, skin heads, map badges, currency icons,
// interface frames, the coin spin) into one atlas PNG, the chapter backdrops into PNGs of their own, and
// writes the sprite-set template that names every sprite's rectangle.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/sprite_gen/canvas.h"
#include "tools/sprite_gen/icons.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours into a sprite
constexpr const char* kSetName = "ResSpOfGameObj";
constexpr const char* kAtlasName = "ResSpOfGameObj_Atlas";

// Top-left corner of a sprite in atlas pixels; the size stays in the matching icon.
struct Placed {
    int x, y;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's sprite set into content/"};
    // The default joins two adjacent literals, so BULWARK_SOURCE_DIR must expand to a string
    // literal.
    std::string content = BULWARK_SOURCE_DIR "/content";
    app.add_option("--content", content, "the content folder to write into");
    CLI11_PARSE(app, argc, argv);

    const std::vector<sprite_gen::Icon> icons = sprite_gen::AllIcons();
    // Shelf packing in list order: rows as tall as their tallest sprite.
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (const auto& icon : icons) {
        // The right-hand padding counts towards the fit: at x = 1000 a 22-wide icon ends exactly
        // at 1024 and stays, while a 23-wide one starts a new row.
        if (x + icon.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        // Pushed once per icon, so placed[i] belongs to icons[i]; the drawing loop relies on that
        // pairing.
        placed.push_back({x, y});
        x += icon.width + kPadding;
        rowHeight = std::max(rowHeight, icon.height);
    }
    // Rounds the used height up to a power of two. With y = 300 and a last row of 64, 366 is
    // needed and the atlas becomes 512 high.
    int height = 1;
    while (height < y + rowHeight + kPadding) height *= 2;

    sprite_gen::Canvas atlas(kAtlasWidth, height);
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The cell has to be set before draw, which receives just the canvas and no position.
        atlas.SetCell(placed[i].x, placed[i].y, icons[i].width, icons[i].height);
        icons[i].draw(atlas);
        nlohmann::json entry{{"name", icons[i].name},
                             {"rect", {placed[i].x, placed[i].y, icons[i].width, icons[i].height}}};
        // Border is left out when all four values are zero, so a missing key means no border.
        if (icons[i].border != std::array<int, 4>{0, 0, 0, 0}) entry["border"] = icons[i].border;
        sprites.push_back(entry);
    }

    const fs::path spriteDir = fs::path(content) / "Sprites";
    const fs::path chapterDir = spriteDir / "Chapters";
    const fs::path prefabDir = fs::path(content) / "Prefabs" / "Sprites";
    // Errors collected in ec are not examined here; a folder that could not be made shows up when
    // a file is written into it.
    std::error_code ec;
    fs::create_directories(chapterDir, ec);
    fs::create_directories(prefabDir, ec);
    if (!atlas.SavePng((spriteDir / (std::string(kAtlasName) + ".png")).string())) {
        std::fprintf(stderr, "sprite_gen: cannot write the atlas into %s\n", spriteDir.string().c_str());
        return 1;
    }

    nlohmann::json textures = nlohmann::json::array();
    // Dependencies use dotted names with the extension, atlas first, whereas the textures list
    // holds bare backdrop names.
    nlohmann::json dependencies =
        nlohmann::json::array({std::string("Assets.Pro_ca_ject.Sprites.") + kAtlasName + ".png"});
    for (const auto& backdrop : sprite_gen::AllBackdrops()) {
        sprite_gen::Canvas canvas(128, 128);
        canvas.SetCell(0, 0, 128, 128);
        backdrop.draw(canvas);
        if (!canvas.SavePng((chapterDir / (backdrop.name + ".png")).string())) {
            std::fprintf(stderr, "sprite_gen: cannot write %s\n", backdrop.name.c_str());
            return 1;
        }
        textures.push_back(backdrop.name);
        dependencies.push_back("Assets.Pro_ca_ject.Sprites.Chapters." + backdrop.name + ".png");
    }

    // The additional braces around the component make "components" an array holding one object.
    const nlohmann::json prefab{
        {"name", kSetName},
        {"active", true},
        {"components",
         {{{"type", "SpriteResourceSet"},
           {"atlas", kAtlasName},
           {"sprites", sprites},
           {"textures", textures}}}},
        {"dependencies", dependencies},
    };
    // Written after every PNG has been saved, so an earlier failure returns with the existing
    // template untouched.
    std::ofstream out(prefabDir / (std::string(kSetName) + ".prefab"));
    out << prefab.dump(1) << "\n";
    // A failed open also leaves the stream in an error state, so this check covers it too.
    if (!out) {
        std::fprintf(stderr, "sprite_gen: cannot write the template\n");
        return 1;
    }
    std::printf("sprite_gen: %zu sprites in a %dx%d atlas, %zu backdrops\n", icons.size(), kAtlasWidth,
                height, textures.size());
    return 0;
}
