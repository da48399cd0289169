// Screenshot check of a battle on the harbour level with the bot, by region, against the prefabs' own
// colours: a rifleman's dark red uniform is on screen, and around it (above or beside, where the overlays
// follow their unit) its red life bar and the attack warning marker.
//   enemy_battle_screenshot_check OUT.png RIFLE.prefab BAR.prefab WARN.prefab N,N,... PROGRAM ARGS...
// ("{frames}" in ARGS is replaced by each N in turn).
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

glm::vec3 Chroma(glm::vec3 c) {
    const float s = c.r + c.g + c.b;
    return s > 1.0f ? c / s : glm::vec3(1.0f / 3.0f);
}

// A lit or shaded surface of the colour: the same chroma at no more than the colour's own brightness.
bool IsShadeOf(glm::vec3 p, glm::vec3 c) {
    const float sum = p.r + p.g + p.b;
    if (sum < 40.0f || sum > 1.3f * (c.r + c.g + c.b)) return false;
    const glm::vec3 d = glm::abs(Chroma(p) - Chroma(c));
    return d.r < 0.04f && d.g < 0.04f && d.b < 0.04f;
}

// An unlit overlay pixel of the colour (blended a little with what is behind it).
bool IsNear(glm::vec3 p, glm::vec3 c) {
    return glm::length(p - c) < 40.0f;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};

struct Seen {
    bool soldier = false;
    bool bar = false;
    bool warning = false;
};

// One run of the program and what its picture shows.
Seen Picture(const std::string& png, const std::vector<std::string>& args, glm::vec3 uniform, glm::vec3 fill,
             glm::vec3 frame, const std::vector<glm::vec3>& warning, glm::vec3 core) {
    std::remove(png.c_str());
    const int code = testing_support::RunProgram(args);
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded || code != 0) return {};
    const engine::Image& image = *decoded;

    // The riflemen: every pixel of the uniform's shades, above the HUD buttons.
    Box soldiers;
    const int hudTop = static_cast<int>(0.72f * static_cast<float>(image.height));
    for (int y = 0; y < hudTop; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!IsShadeOf(glm::vec3(image.At(x, y)), uniform)) continue;
            ++soldiers.count;
            soldiers.x0 = std::min(soldiers.x0, x);
            soldiers.x1 = std::max(soldiers.x1, x);
            soldiers.y0 = std::min(soldiers.y0, y);
            soldiers.y1 = std::max(soldiers.y1, y);
        }
    }
    Check(soldiers.count >= 40,
          "a rifleman's dark red uniform is on screen (" + std::to_string(soldiers.count) + " pixels)");
    if (soldiers.count < 40) return {};
    // The overlays follow their units: look around the riflemen, mostly above them.
    const int margin = image.width / 5;
    const int x0 = std::max(0, soldiers.x0 - margin), x1 = std::min(image.width - 1, soldiers.x1 + margin);
    const int y0 = std::max(0, soldiers.y0 - image.height / 6), y1 = std::min(hudTop, soldiers.y1);
    // The life bar: a thin horizontal run of its fill colour inside its dark frame. The warning marker: its
    // yellow gun beside its near-black core. Scenery of those colours has neither neighbour.
    const auto at = [&image](int x, int y) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return glm::vec3(image.At(x, y));
    };
    const auto isFill = [&](int x, int y) { return IsNear(at(x, y), fill); };
    const auto isDark = [&](int x, int y, glm::vec3 c) { return glm::length(at(x, y) - c) < 30.0f; };
    int barPixels = 0, warnPixels = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (isFill(x, y) && isFill(x - 3, y) && isFill(x + 3, y) && !isFill(x, y - 6) &&
                !isFill(x, y + 6)) {
                bool framed = false;
                for (int d = 1; d <= 4 && !framed; ++d)
                    framed = isDark(x, y - d, frame) || isDark(x, y + d, frame);
                if (framed) ++barPixels;
            }
            if (IsNear(at(x, y), warning[0])) {
                bool nearCore = false;
                for (int dy = -4; dy <= 4 && !nearCore; ++dy)
                    for (int dx = -4; dx <= 4 && !nearCore; ++dx) nearCore = isDark(x + dx, y + dy, core);
                if (nearCore) ++warnPixels;
            }
        }
    }
    Check(barPixels >= 12, "a red life bar is near them (" + std::to_string(barPixels) + " pixels)");
    Check(warnPixels >= 20,
          "an attack warning marker is near them (" + std::to_string(warnPixels) + " pixels)");
    return {true, barPixels >= 12, warnPixels >= 20};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT.png RIFLE.prefab BAR.prefab WARN.prefab PROGRAM ARGS...\n",
                     argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    const json rifle = ReadRoot(argv[2]);
    const json bar = ReadRoot(argv[3]);
    const json warn = ReadRoot(argv[4]);
    const std::string framesList = argv[5];
    if (rifle.is_discarded() || bar.is_discarded() || warn.is_discarded()) {
        std::fprintf(stderr, "cannot read the prefabs\n");
        return 2;
    }
    const glm::vec3 uniform = ColourOf(rifle, "Torso");
    const glm::vec3 fill = ColourOf(bar, "Fill");
    const std::vector<glm::vec3> warning{ColourOf(warn, "Barrel")};
    const glm::vec3 frame = ColourOf(bar, "Frame");
    const glm::vec3 core = ColourOf(warn, "Core");
    Check(uniform.r >= 0.0f && fill.r >= 0.0f && warning[0].r >= 0.0f && frame.r >= 0.0f && core.r >= 0.0f,
          "the prefabs have their parts");
    if (Check.Failures() > 0) return 1;

    // Each frame count in the list is tried in turn until the rifleman, its life bar and a warning marker
    // have each been seen (with --fixed-step a frame count is one moment of the fight).
    const std::vector<std::string> frameCounts = testing_support::SplitFrameCounts(framesList);
    Seen seen;
    for (const std::string& frames : frameCounts) {
        std::printf("-- %s frames\n", frames.c_str());
        const std::vector<std::string> args = testing_support::ArgsForFrames({argv + 6, argv + argc}, frames);
        const Seen now = Picture(png, args, uniform, fill, frame, warning, core);
        seen.soldier = seen.soldier || now.soldier;
        seen.bar = seen.bar || now.bar;
        seen.warning = seen.warning || now.warning;
        const bool ok = seen.soldier && seen.bar && seen.warning;
        // Each try's picture stays beside the last one, for a look after a failure.
        std::error_code ignored;
        std::filesystem::copy_file(png, png + "." + frames + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        if (ok) break;
    }
    std::printf("%s over the tries: rifleman %d, life bar %d, warning marker %d\n",
                seen.soldier && seen.bar && seen.warning ? "ok  " : "FAIL", seen.soldier, seen.bar,
                seen.warning);
    return seen.soldier && seen.bar && seen.warning ? 0 : 1;
}
