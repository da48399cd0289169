// Screenshot check of the level-10 boss fight with the bot (waves skipped), against the prefabs' own
// colours: the helicopter is in view (its main rotor's dark blades), and below the rotor the yellow
// weak-point rings that flash over its pods and gun when it has flown in.
//   boss_fight_screenshot_check OUT.png HELI.prefab RING.prefab N,N,... PROGRAM ARGS...
// ("{frames}" in ARGS is replaced by each N in turn, until one picture shows both).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/prefab_colours.h"
#include "tests/support/screenshot_check.h"

namespace {

using nlohmann::json;

testing_support::CheckList Check;

using testing_support::ColourOf;

json ReadRoot(const std::string& path) {
    return testing_support::ReadPrefabRoot(path);
}

struct Seen {
    bool helicopter = false;
    bool rings = false;
};

Seen Picture(const std::string& png, const std::vector<std::string>& args, glm::vec3 blade, glm::vec3 ring) {
    std::remove(png.c_str());
    const int code = testing_support::RunProgram(args);
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded || code != 0) return {};
    const engine::Image& image = *decoded;
    const auto at = [&image](int x, int y) { return glm::vec3(image.At(x, y)); };

    // The main rotor seen edge-on: a long, thin run of its near-black blades across the sky, which no
    // scenery of the harbour draws (the canopy's blue would match the sky, the body flashes red under fire).
    const int top = image.height / 6;
    const int bottom = static_cast<int>(0.72f * static_cast<float>(image.height));
    const auto isBlade = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
        return glm::length(at(x, y) - blade) < 30.0f;
    };
    // Thin dark pixels (the blade, not a dark area), counted by column within bands of rows: the spinning
    // rotor is a slightly tilted line of a fifth of the screen or more.
    const int band = 12;
    const int minColumns = image.width / 5;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1, runs = 0;
    std::vector<char> covered(static_cast<std::size_t>(image.width));
    for (int y = top; y + band < bottom; y += band / 2) {
        std::fill(covered.begin(), covered.end(), 0);
        int columns = 0, left = image.width, right = -1;
        for (int yy = y; yy < y + band; ++yy) {
            for (int x = 0; x < image.width; ++x) {
                if (covered[static_cast<std::size_t>(x)] || !isBlade(x, yy) || isBlade(x, yy - 4) ||
                    isBlade(x, yy + 4))
                    continue;
                covered[static_cast<std::size_t>(x)] = 1;
                ++columns;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (columns < minColumns) continue;
        ++runs;
        if (runs == 1) {
            x0 = left;
            x1 = right;
            y0 = y;
        }
        y1 = y + band;
    }
    Check(runs >= 1, "the helicopter's main rotor is in view (" + std::to_string(runs) + " bands)");
    if (runs < 1) return {};
    y1 = std::min(bottom - 1, y1 + image.height / 8);  // the body hangs below the rotor
    // The rings sit over the pods beside the canopy and the gun below it: unlit overlay yellow, close to the
    // prefab's colour (the scene's lit yellow cranes are darker).
    int ringPixels = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (glm::length(at(x, y) - ring) < 25.0f) ++ringPixels;
    Check(ringPixels >= 60, "weak-point rings are around it (" + std::to_string(ringPixels) + " pixels)");
    return {true, ringPixels >= 60};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT.png HELI.prefab RING.prefab N,N,... PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    const json heli = ReadRoot(argv[2]);
    const json ringPrefab = ReadRoot(argv[3]);
    const std::string framesList = argv[4];
    if (heli.is_discarded() || ringPrefab.is_discarded()) {
        std::fprintf(stderr, "cannot read the prefabs\n");
        return 2;
    }
    const glm::vec3 blade = ColourOf(heli, "Blade0");
    const glm::vec3 ring = ColourOf(ringPrefab, "Top");
    Check(blade.r >= 0.0f && ring.r >= 0.0f, "the prefabs have their parts");
    if (Check.Failures() > 0) return 1;

    const std::vector<std::string> frameCounts = testing_support::SplitFrameCounts(framesList);
    Seen seen;
    for (const std::string& frames : frameCounts) {
        std::printf("-- %s frames\n", frames.c_str());
        const std::vector<std::string> args = testing_support::ArgsForFrames({argv + 5, argv + argc}, frames);
        const Seen now = Picture(png, args, blade, ring);
        std::error_code ignored;
        std::filesystem::copy_file(png, png + "." + frames + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        // Both in one picture: the rings belong to that helicopter.
        if (now.helicopter && now.rings) {
            seen = now;
            break;
        }
        seen.helicopter = seen.helicopter || now.helicopter;
    }
    std::printf("%s over the tries: helicopter %d, weak-point rings %d\n",
                seen.helicopter && seen.rings ? "ok  " : "FAIL", seen.helicopter, seen.rings);
    return seen.helicopter && seen.rings ? 0 : 1;
}
