// Screenshot check of the battle HUD over a level the bot plays: runs the app, then checks regions of its PNG
// where the HUD's template puts the health bar, the main gun's ammunition, the crosshair at the centre and
// the pause button (the template is 1080 units wide; the picture is 540 x 960, so one pixel is 2 units).
//   battle_hud_screenshot_check OUT.png PROGRAM ARGS...   (PROGRAM must write OUT.png)
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/screenshot_check.h"

namespace {

testing_support::CheckList Check;

std::string Text(glm::vec3 c) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
    return buf;
}

// Pixels of a rectangle (top-left origin, inclusive) that are near white, and that are dark.
std::pair<int, int> BrightAndDark(const engine::Image& image, glm::ivec2 from, glm::ivec2 to) {
    int bright = 0;
    int dark = 0;
    for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
            const glm::vec3 c(image.At(x, y));
            bright += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            dark += c.r + c.g + c.b < 180 ? 1 : 0;
        }
    }
    return {bright, dark};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    std::remove(png.c_str());
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 2, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return 1;
    const engine::Image& image = *decoded;
    Check(image.width == 540 && image.height == 960, "the picture is 540 x 960 (" +
                                                         std::to_string(image.width) + " x " +
                                                         std::to_string(image.height) + ")");
    if (Check.Failures() > 0) return 1;

    // The health bar's fill: green, whatever the level behind it.
    const glm::vec3 hp = testing_support::MeanColour(image, {150, 34}, 3);
    Check(hp.g > hp.r + 60 && hp.g > hp.b + 60, "the health bar is green " + Text(hp));
    const auto [hpBright, hpDark] = BrightAndDark(image, {110, 24}, {200, 44});
    Check(hpBright >= 20, "the health text shows on the bar (" + std::to_string(hpBright) + " white pixels)");

    // The main gun's slot, above the banner's band at the bottom: its yellow outline, the dark slot and the
    // white ammunition text.
    const glm::vec3 outline = testing_support::MeanColour(image, {16, 815}, 0);
    Check(outline.r > 200 && outline.g > 160 && outline.b < 140,
          "the gun in hand has its outline " + Text(outline));
    const auto [ammoBright, ammoDark] = BrightAndDark(image, {20, 836}, {110, 861});
    Check(ammoBright >= 20 && ammoDark >= 200, "the ammunition text shows (" + std::to_string(ammoBright) +
                                                   " white, " + std::to_string(ammoDark) + " dark pixels)");

    // The crosshair's dot at the centre (white, or the scope's red while the sniper aims), and a tick above
    // it wherever the last shot has spread it to (70 to 140 units wide).
    const glm::vec3 dot = testing_support::MeanColour(image, {270, 480}, 1);
    const bool white = dot.r > 220 && dot.g > 220 && dot.b > 220;
    const bool scope = dot.r > 200 && dot.g < 90 && dot.b < 90;
    Check(white || scope, "the crosshair's dot is at the centre " + Text(dot));
    const auto [tickBright, tickDark] = BrightAndDark(image, {268, 400}, {272, 466});
    (void)tickDark;
    Check(scope || tickBright >= 5,
          "the crosshair's top tick is above it (" + std::to_string(tickBright) + " pixels)");

    // The pause button in the top right: a dark square with its white bars.
    const glm::vec3 pause = testing_support::MeanColour(image, {478, 60}, 2);
    Check(pause.r + pause.g + pause.b < 240, "the pause button is dark " + Text(pause));
    const auto [pauseBright, pauseDark] = BrightAndDark(image, {485, 25}, {515, 55});
    (void)pauseDark;
    Check(pauseBright >= 15, "the pause button shows its bars (" + std::to_string(pauseBright) + " pixels)");
    return Check.Failures() == 0 ? 0 : 1;
}
