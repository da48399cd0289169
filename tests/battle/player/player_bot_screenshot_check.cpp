// Screenshot checks of the player on the harbour level, by region, against the soldier's own prefabs:
//   cover: `--level 1` after the run to cover: the soldier's uniform, vest and helmet colours fill the
//          lower middle-right of the picture, where he crouches behind the first obstacle.
//   aim:   `--example range --autoplay` while the bot aims: the first-person sleeves and gun fill the lower
//          right, and the soldier's body is gone from the view it hides in.
//   player_bot_screenshot_check cover|aim OUT.png PLAYER.prefab HANDS.prefab PROGRAM ARGS...
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/prefab_colours.h"
#include "tests/support/screenshot_check.h"

namespace {

using nlohmann::json;

testing_support::CheckList Check;

glm::vec3 Chroma(glm::vec3 c) {
    const float s = c.r + c.g + c.b;
    return s > 1.0f ? c / s : glm::vec3(1.0f / 3.0f);
}

// The colour (0..255) of the first node of that name in a prefab tree; negative when it has none.
glm::vec3 ColourOf(const json& node, const std::string& name) {
    return testing_support::ColourOf(node, name, "MeshRenderer");
}

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Share (0..1) of the region's pixels whose hue is one of the colours' (lit or shaded, not black).
float HueShare(const engine::Image& image, glm::vec2 from, glm::vec2 to,
               const std::vector<glm::vec3>& colours) {
    const int x0 = static_cast<int>(from.x * image.width), x1 = static_cast<int>(to.x * image.width);
    const int y0 = static_cast<int>(from.y * image.height), y1 = static_cast<int>(to.y * image.height);
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec3 p(image.At(x, y));
            ++all;
            if (p.r + p.g + p.b < 60.0f) continue;
            for (const glm::vec3& c : colours) {
                const glm::vec3 d = glm::abs(Chroma(p) - Chroma(c));
                if (d.r < 0.03f && d.g < 0.03f && d.b < 0.03f) {
                    ++hits;
                    break;
                }
            }
        }
    }
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

std::string Percent(float share) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.1f %%", 100.0f * share);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s cover|aim OUT.png PLAYER.prefab HANDS.prefab PROGRAM ARGS...\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string png = argv[2];
    const json player = ReadJson(argv[3]);
    const json hands = ReadJson(argv[4]);
    if (player.is_discarded() || hands.is_discarded()) {
        std::fprintf(stderr, "cannot read the prefabs\n");
        return 2;
    }
    const json& body = player.contains("root") ? player["root"] : player;
    const json& arms = hands.contains("root") ? hands["root"] : hands;
    const std::vector<glm::vec3> soldier{ColourOf(body, "Torso"), ColourOf(body, "Vest"),
                                         ColourOf(body, "Helmet")};
    const std::vector<glm::vec3> sleeves{ColourOf(arms, "SleeveR"), ColourOf(arms, "SleeveL")};
    Check(soldier[0].r >= 0.0f && soldier[2].r >= 0.0f && sleeves[0].r >= 0.0f,
          "the prefabs have their parts");

    std::remove(png.c_str());
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 5, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded || Check.Failures() > 0) return 1;
    const engine::Image& image = *decoded;

    if (mode == "cover") {
        const float share = HueShare(image, {0.45f, 0.35f}, {1.0f, 0.75f}, soldier);
        Check(share > 0.15f,
              "the soldier crouches in the lower middle-right: " + Percent(share) + " of it in his colours");
        const float sky = HueShare(image, {0.0f, 0.0f}, {1.0f, 0.25f}, soldier);
        Check(sky < 0.02f, "and not in the sky above: " + Percent(sky));
    } else {
        const float share = HueShare(image, {0.4f, 0.72f}, {0.72f, 1.0f}, sleeves);
        Check(share > 0.15f, "the first-person sleeves reach up from the lower right: " + Percent(share));
        const float gun =
            HueShare(image, {0.6f, 0.62f}, {1.0f, 0.75f}, {{255.0f, 255.0f, 255.0f}, {40.0f, 42.0f, 45.0f}});
        Check(gun > 0.05f, "the gun shows above them: " + Percent(gun));
        const float shoulder = HueShare(image, {0.7f, 0.38f}, {1.0f, 0.6f}, soldier);
        Check(shoulder < 0.05f, "the soldier's own body is hidden in the aiming view: " + Percent(shoulder));
    }
    return Check.Failures() == 0 ? 0 : 1;
}
