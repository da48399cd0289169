// Screenshot check of the battle-start skill pop-up over a level opened with --level: seeds a saved state
// past the skill feature's level with the guided play done, runs the app until the player has reached cover
// and the pop-up is up, then checks regions of its PNG where the template puts the frame, its header, the two
// green video offers with their gold names (the orange free variants hidden) and the underlined give-up (the
// template is 1080 units wide; the picture is 540 x 960, so one pixel is 2 units).
//   skill_popup_screenshot_check OUT.png DATA_DIR PROGRAM ARGS...   (PROGRAM must write OUT.png)
#include <cstdio>
#include <filesystem>
#include <fstream>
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

bool Near(glm::vec3 c, glm::vec3 want, float tolerance = 24.0f) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

int Bright(const engine::Image& image, glm::ivec2 from, glm::ivec2 to) {
    int bright = 0;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) {
            const glm::vec3 c(image.At(x, y));
            bright += c.r > 170 && c.g > 170 && c.b > 170 ? 1 : 0;
        }
    return bright;
}

int Gold(const engine::Image& image, glm::ivec2 from, glm::ivec2 to) {
    int gold = 0;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) {
            const glm::vec3 c(image.At(x, y));
            gold += c.r > 180 && c.g > 140 && c.b < 120 ? 1 : 0;
        }
    return gold;
}

// Level 5 reached, the guided play over: the skill feature is open and no tutorial lesson covers the battle.
void SeedSaves(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "prefs.json");
    out << R"({"format": "bulwark-prefs", "version": 1, "values": {)"
        << R"("YouXi_Pass_ID": {"int": 5}, "noobGui": {"int": 20}, "IsDoneNoobGui": {"int": 1}}})"
        << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png DATA_DIR PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    std::remove(png.c_str());
    SeedSaves(argv[2]);
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 3, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return 1;
    const engine::Image& image = *decoded;
    Check(image.width == 540 && image.height == 960, "the picture is 540 x 960 (" +
                                                         std::to_string(image.width) + " x " +
                                                         std::to_string(image.height) + ")");
    if (Check.Failures() > 0) return 1;

    const glm::vec3 header = testing_support::MeanColour(image, {150, 270}, 3);
    Check(Near(header, {59, 130, 196}), "the pop-up's blue header is up " + Text(header));
    const int title = Bright(image, {170, 275}, {370, 310});
    Check(title >= 40, "the header shows its title (" + std::to_string(title) + " white pixels)");
    const glm::vec3 frame = testing_support::MeanColour(image, {270, 600}, 3);
    Check(Near(frame, {38, 52, 74}), "the frame is dark blue between the offers and give-up " + Text(frame));
    for (const int y : {395, 520}) {
        const glm::vec3 offer = testing_support::MeanColour(image, {420, y}, 3);
        Check(Near(offer, {46, 158, 91}, 30.0f),
              "the offer at y " + std::to_string(y) +
                  " shows its green video button, not the orange free one " + Text(offer));
    }
    const int names = Gold(image, {160, 370}, {290, 420}) + Gold(image, {160, 495}, {290, 545});
    Check(names >= 60, "both offers show their names in gold (" + std::to_string(names) + " pixels)");
    const int giveUp = Bright(image, {200, 625}, {340, 668});
    Check(giveUp >= 40,
          "give-up shows its label and underline (" + std::to_string(giveUp) + " light pixels)");
    const glm::vec3 outside = testing_support::MeanColour(image, {20, 120}, 4);
    Check(outside.r + outside.g + outside.b < 330, "the battle behind it is dimmed " + Text(outside));
    return Check.Failures() == 0 ? 0 : 1;
}
