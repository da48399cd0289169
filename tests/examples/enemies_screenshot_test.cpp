// Screenshot check of the enemies example: runs it in a window, reads where it logs each model on its last
// frame and checks the picture there for the model's own colours: the rifleman's dark red, the shield
// carrier's blue-grey plate, the grenadier's olive legs, the rocket soldier's green launcher, the medic's red
// cross on white, the marksman's dark green, the trainee's orange, and the helicopter's grey-green body
// under its dark rotor. A black, blank or missing picture, or a model the log does not place, fails.
//   enemies_screenshot_check OUT.png LOG PROGRAM ARGS...   (PROGRAM writes OUT.png and logs; a
//   --data-dir among ARGS is emptied first)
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

// Where the log places a model: the middle of its body and the height of a soldier there, in pixels.
struct Placed {
    glm::vec2 middle{0.0f};
    float height = 0.0f;
};

// "enemies example: <template> <x> <y> <height>" lines of the log, by template.
std::map<std::string, Placed> ReadLayout(const std::string& log) {
    std::map<std::string, Placed> out;
    std::ifstream in(log);
    constexpr std::string_view kTag = "enemies example: ";
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(kTag);
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + kTag.size()));
        std::string name;
        Placed placed;
        if (words >> name >> placed.middle.x >> placed.middle.y >> placed.height) out[name] = placed;
    }
    return out;
}

using Test = std::function<bool(glm::ivec3)>;

// Pixels of the box from `from` to `to` (fractions of the model's height, around its middle) that pass.
int Count(const engine::Image& image, const Placed& placed, glm::vec2 from, glm::vec2 to, const Test& test) {
    return testing_support::CountPixels(image, glm::ivec2(placed.middle + from * placed.height),
                                        glm::ivec2(placed.middle + to * placed.height), test);
}

// The rifleman's uniform; the harbour's red containers behind the row are lighter and less deep.
bool DarkRed(glm::ivec3 p) {
    return p.r > 45 && p.r < 150 && p.g * 5 < p.r && p.b * 5 < p.r;
}
bool BlueGrey(glm::ivec3 p) {
    return p.b > 100 && p.b > p.r + 8 && p.g >= p.r && p.b - p.r < 60;
}
bool Olive(glm::ivec3 p) {
    return p.r > p.g && p.g > p.b + 15 && p.r - p.b > 30 && p.r * 10 < p.g * 16 && p.r < 160;
}
// The army's olive green (marksman, launcher tube, helicopter); the containers' green is far purer.
bool ArmyGreen(glm::ivec3 p) {
    return p.g > p.r && p.g * 20 < p.r * 29 + 200 && p.g > p.b + 12 && p.g < 150;
}
bool White(glm::ivec3 p) {
    return p.r > 190 && p.g > 190 && p.b > 190;
}
bool CrossRed(glm::ivec3 p) {
    return p.r > 140 && p.g < 70 && p.b < 70;
}
bool Orange(glm::ivec3 p) {
    return p.r > 180 && p.g > 80 && p.g < 170 && p.b < 80;
}
bool Dark(glm::ivec3 p) {
    return p.r < 45 && p.g < 45 && p.b < 45;
}

// One colour a model must show in its box, at least `least` pixels of it.
struct Signature {
    const char* what;
    Test test;
    glm::vec2 from;
    glm::vec2 to;
    int least;
};

struct Model {
    const char* name;
    std::vector<Signature> signatures;
};

// A soldier's box: its body from the shoulders down to the knees, a little wider than it.
constexpr glm::vec2 kBodyFrom{-0.16f, -0.35f};
constexpr glm::vec2 kBodyTo{0.16f, 0.3f};

std::string Where(const std::string& name, const Placed& p) {
    char buf[160];
    std::snprintf(buf, sizeof(buf), "%s at (%.0f, %.0f)", name.c_str(), p.middle.x, p.middle.y);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<engine::Image> decoded = testing_support::RunForScreenshot(argc, argv, Check);
    if (!decoded) return argc < 4 ? 2 : 1;
    const engine::Image& image = *decoded;
    const std::string log = argv[2];

    const std::vector<Model> models = {
        {"Evildoer_Rifle", {{"its dark red uniform", DarkRed, kBodyFrom, kBodyTo, 400}}},
        {"Evildoer_Shield", {{"its blue-grey shield plate", BlueGrey, kBodyFrom, kBodyTo, 300}}},
        {"Evildoer_Grenade", {{"its olive uniform", Olive, kBodyFrom, kBodyTo, 150}}},
        {"Evildoer_Rocket", {{"its green launcher tube", ArmyGreen, {-0.3f, -0.45f}, {0.3f, -0.1f}, 40}}},
        {"Evildoer_Medic",
         {{"its white uniform", White, kBodyFrom, kBodyTo, 250},
          {"its red cross", CrossRed, kBodyFrom, kBodyTo, 15}}},
        {"Evildoer_Marksman", {{"its dark green uniform", ArmyGreen, kBodyFrom, kBodyTo, 400}}},
        {"EvildoerPractice", {{"its orange vest", Orange, kBodyFrom, kBodyTo, 100}}},
        {"Evildoer_Heli",
         {{"its grey-green body", ArmyGreen, {-0.8f, -0.4f}, {0.8f, 0.4f}, 600},
          {"its dark rotor", Dark, {-2.0f, -0.75f}, {2.0f, -0.3f}, 60}}},
    };
    const std::map<std::string, Placed> layout = ReadLayout(log);
    for (const Model& model : models) {
        const auto it = layout.find(model.name);
        Check(it != layout.end(), std::string("the layout places ") + model.name);
        if (it == layout.end()) continue;
        const Placed& placed = it->second;
        Check(placed.height > 40.0f, Where(model.name, placed) + " stands tall enough to be seen");
        for (const Signature& s : model.signatures) {
            const int n = Count(image, placed, s.from, s.to, s.test);
            Check(n >= s.least, Where(model.name, placed) + " shows " + s.what + " (" + std::to_string(n) +
                                    " pixels, at least " + std::to_string(s.least) + ")");
        }
    }
    return Check.Failures() == 0 ? 0 : 1;
}
