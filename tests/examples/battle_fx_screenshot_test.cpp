// Screenshot check of the battle visuals example: runs it in a window, reads the layout it logs on its last
// frame and checks the picture there: the enemy bar's red over its dummy, a damage number's text and
// outline, the gunfire warning's yellow icon, the red hurt tip on its circle around the screen centre and
// the orange arrow 100 canvas units inside the right edge. A black, blank or missing picture fails.
//   battle_fx_screenshot_check OUT.png LOG PROGRAM ARGS...   (PROGRAM writes OUT.png and logs; a
//   --data-dir among ARGS is emptied first)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screenshot_check.h"

namespace {

testing_support::CheckList Check;

// "battle-fx: <item> <x> <y>" lines of the log, by item.
std::map<std::string, glm::vec2> ReadLayout(const std::string& log, float& scale) {
    std::map<std::string, glm::vec2> out;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("battle-fx: ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 11));
        std::string item;
        float x = 0.0f;
        float y = 0.0f;
        if (!(words >> item >> x)) continue;
        if (item == "canvas-scale") {
            scale = x;
        } else if (words >> y) {
            out[item] = {x, y};
        }
    }
    return out;
}

// Pixels in the box of half-size `half` around c that pass the test.
int Count(const engine::Image& image, glm::vec2 c, glm::ivec2 half,
          const std::function<bool(glm::ivec3)>& test) {
    const glm::ivec2 at(c);
    return testing_support::CountPixels(image, at - half, at + half, test);
}

bool Red(glm::ivec3 p) {
    return p.r > 170 && p.g < 100 && p.b < 100;
}
bool Yellow(glm::ivec3 p) {
    return p.r > 190 && p.g > 150 && p.b < 100;
}
bool Orange(glm::ivec3 p) {
    return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 90;
}
bool Dark(glm::ivec3 p) {
    return p.r < 60 && p.g < 60 && p.b < 60;
}
// A number's fill: white for a normal hit, red for a critical one, yellow for the head.
bool NumberFill(glm::ivec3 p) {
    return (p.r > 215 && p.g > 215 && p.b > 215) || Red(p) || Yellow(p);
}

std::string Where(const char* what, glm::vec2 p) {
    char buf[160];
    std::snprintf(buf, sizeof(buf), "%s at (%.0f, %.0f)", what, p.x, p.y);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<engine::Image> decoded = testing_support::RunForScreenshot(argc, argv, Check);
    if (!decoded) return argc < 4 ? 2 : 1;
    const engine::Image& image = *decoded;
    const std::string log = argv[2];

    float scale = 0.0f;
    const std::map<std::string, glm::vec2> layout = ReadLayout(log, scale);
    for (const char* item : {"dummy-left", "enemy-bar", "damage-number", "warning", "hurt-tip", "arrow"}) {
        Check(layout.count(item) == 1, std::string("the layout names the ") + item);
    }
    Check(scale > 0.0f, "the layout gives the canvas scale");
    if (Check.Failures() > 0) return 1;

    const glm::vec2 dummy = layout.at("dummy-left");
    const glm::vec2 bar = layout.at("enemy-bar");
    Check(std::abs(bar.x - dummy.x) < 30.0f && bar.y < dummy.y,
          Where("the enemy bar sits over its dummy", bar));
    Check(Count(image, bar, {40, 4}, Red) >= 20, Where("the enemy bar shows its red fill", bar));

    const glm::vec2 number = layout.at("damage-number");
    Check(Count(image, number, {24, 14}, NumberFill) >= 6 && Count(image, number, {24, 14}, Dark) >= 6,
          Where("a damage number shows its fill and outline", number));

    const glm::vec2 warning = layout.at("warning");
    Check(Count(image, warning, {22, 22}, Yellow) >= 4 && Count(image, warning, {22, 22}, Dark) >= 20,
          Where("the gunfire warning shows its yellow gun on the dark mark", warning));

    const glm::vec2 tip = layout.at("hurt-tip");
    const glm::vec2 centre(0.5f * static_cast<float>(image.width), 0.5f * static_cast<float>(image.height));
    Check(std::abs(glm::length(tip - centre) - 200.0f * scale) < 3.0f,
          Where("the hurt tip lies on its circle around the centre", tip));
    Check(Count(image, tip, {20, 20}, Red) >= 15, Where("the hurt tip is red", tip));

    const glm::vec2 arrow = layout.at("arrow");
    Check(std::abs(arrow.x - (static_cast<float>(image.width) - 100.0f * scale)) < 2.0f,
          Where("the arrow sits 100 canvas units inside the right edge", arrow));
    Check(Count(image, arrow, {24, 24}, Orange) >= 15, Where("the arrow is orange", arrow));

    std::printf("%d failure(s)\n", Check.Failures());
    return Check.Failures() == 0 ? 0 : 1;
}
