// Runs the game with --panel and --screenshot under a window and checks the picture: the weapon shop's
// showcase shows its backdrop with a gun model drawn on it, the stat bars are filled, and the screen is not
// blank. Usage: panel_screenshot_check OUT.png PROGRAM ARGS...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/screenshot_check.h"

namespace {

bool Near(glm::u8vec4 c, int r, int g, int b, int tolerance = 30) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    std::remove(png.c_str());
    testing_support::CheckList check;
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 2, argv + argc));
    check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return 1;
    const engine::Image& image = *decoded;
    check(testing_support::SampledColours(image) > 40, "the image is not blank");

    // Reference pixels are 1080 across; the shop's showcase spans x 40..1040, y 170..870 from the top.
    const float s = static_cast<float>(image.width) / 1080.0f;
    const auto at = [&](float x, float y) {
        return image.At(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    int backdrop = 0, gun = 0;
    for (float x = 260; x < 820; x += 4)
        for (float y = 300; y < 760; y += 4) {
            const glm::u8vec4 c = at(x, y);
            if (Near(c, 92, 115, 148))
                ++backdrop;
            else if (c.r < 120 && c.g < 120 && c.b < 120)
                ++gun;  // the model's dark metal and wood, lit or in shade
        }
    check(backdrop > 2000, "the showcase's backdrop is drawn (" + std::to_string(backdrop) + " samples)");
    check(gun > 60, "a gun model stands out of the showcase (" + std::to_string(gun) + " samples)");
    int bar = 0;
    for (float x = 300; x < 900; x += 4)
        for (float y = 1050; y < 1080; y += 4) bar += Near(at(x, y), 0xF2, 0xB3, 0x3D) ? 1 : 0;
    check(bar > 5, "the damage bar is filled");
    return check.Failures() == 0 ? 0 : 1;
}
