// Runs the game with --panel and --screenshot under a window and checks the picture: the weapon shop's
// showcase shows its backdrop with a gun model drawn on it, the stat bars are filled, the upgrade button's
// gold icon is the coin (not the missing-sprite placeholder), the main menu's side buttons (drawn above the
// shop) are hidden while the shop is up, and the screen is not blank.
// Usage: panel_screenshot_check OUT.png PROGRAM ARGS...
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/screenshot_check.h"

namespace {}  // namespace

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

    // Reference pixels are 1080 across; the shop's showcase spans x 40..1040, y 170..870 from the top. A
    // first start may dim the screen under the tutorial's overlay, so colours are judged against the
    // showcase's own backdrop (its most common colour) rather than by value.
    const float s = static_cast<float>(image.width) / 1080.0f;
    const auto at = [&](float x, float y) {
        return image.At(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    std::map<std::uint32_t, int> counts;
    for (float x = 60; x < 1020; x += 8)
        for (float y = 190; y < 850; y += 8) {
            const glm::u8vec4 c = at(x, y);
            ++counts[(c.r / 8u) << 16 | (c.g / 8u) << 8 | (c.b / 8u)];
        }
    std::uint32_t common = 0;
    int commonCount = 0;
    for (const auto& [key, n] : counts)
        if (n > commonCount) std::tie(common, commonCount) = std::tie(key, n);
    const glm::ivec3 backdrop{static_cast<int>(common >> 16) * 8 + 4,
                              static_cast<int>((common >> 8) & 0xFF) * 8 + 4,
                              static_cast<int>(common & 0xFF) * 8 + 4};
    check(backdrop.b > backdrop.r + 15, "the showcase's backdrop is its blue-grey (" +
                                            std::to_string(backdrop.r) + ", " + std::to_string(backdrop.g) +
                                            ", " + std::to_string(backdrop.b) + ")");
    int gun = 0;
    for (float x = 260; x < 820; x += 4)
        for (float y = 300; y < 760; y += 4) {
            const glm::u8vec4 c = at(x, y);
            // The model's metal and wood are much darker than the backdrop in every channel.
            gun +=
                (c.r * 10 < backdrop.r * 7 && c.g * 10 < backdrop.g * 7 && c.b * 10 < backdrop.b * 7) ? 1 : 0;
        }
    check(gun > 60, "a gun model stands out of the showcase (" + std::to_string(gun) + " samples)");
    int bar = 0;
    for (float x = 300; x < 900; x += 4)
        for (float y = 1050; y < 1080; y += 4) {
            const glm::u8vec4 c = at(x, y);
            bar += (c.r > 30 && c.r * 10 > c.g * 12 && c.g * 10 > c.b * 15) ? 1 : 0;  // orange, dimmed or not
        }
    check(bar > 5, "the damage bar is filled (" + std::to_string(bar) + " samples)");

    // The upgrade button's gold icon, x 710..750, y 1374..1414: the placeholder is magenta (tinted red by the
    // icon's yellow); the coin is yellow, dimmed or not.
    int placeholder = 0;
    int coin = 0;
    for (float x = 712; x < 750; x += 2)
        for (float y = 1376; y < 1414; y += 2) {
            const glm::u8vec4 c = at(x, y);
            placeholder += (c.r > 60 && c.g * 4 < c.r && c.b * 10 > c.r * 2) ? 1 : 0;
            coin += (c.r > 40 && c.g * 10 > c.r * 5 && c.b * 10 < c.g * 7) ? 1 : 0;
        }
    check(placeholder < 10,
          "the upgrade's gold icon is no placeholder (" + std::to_string(placeholder) + " magenta samples)");
    check(coin > 40, "the upgrade's gold icon is a coin (" + std::to_string(coin) + " yellow samples)");

    // The menu's gold-pool collect button (green, x 40..180, y 580..640) sits over the shop's left edge
    // unless the side buttons hide with the map's side of the menu.
    int green = 0;
    for (float x = 44; x < 180; x += 4)
        for (float y = 584; y < 640; y += 4) {
            const glm::u8vec4 c = at(x, y);
            green += (c.g > c.r + 30 && c.g > c.b + 15) ? 1 : 0;
        }
    check(green < 5,
          "no menu side button is drawn over the shop (" + std::to_string(green) + " green samples)");
    return check.Failures() == 0 ? 0 : 1;
}
