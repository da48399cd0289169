// Screenshot check of the engine check scene: runs a program that draws it and saves a PNG, then checks
// regions of the PNG for the colours the scene puts there. A black, blank or missing image fails.
//   screenshot_check OUT.png PROGRAM ARGS...   (PROGRAM must write OUT.png)
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "examples/check_scene/check_scene.h"

extern char** environ;

namespace {

using engine_examples::CheckSceneLayout;

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Mean colour of a square patch around (x, y) in image pixels (top-left origin).
glm::vec3 Mean(const engine::Image& image, int cx, int cy, int half = 4) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            sum += glm::vec3(image.At(x, y));
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<float>(n) : glm::vec3(0.0f);
}

std::string Describe(const char* name, glm::vec3 c, glm::ivec2 at) {
    char buf[160];
    std::snprintf(buf, sizeof(buf), "%s at (%d, %d) has colour (%.0f, %.0f, %.0f)", name, at.x, at.y, c.r,
                  c.g, c.b);
    return buf;
}

int CountBright(const engine::Image& image, int x0, int y0, int x1, int y1) {
    int bright = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
        }
    }
    return bright;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    std::remove(png.c_str());  // an old picture must not pass for a new one
    const int code = Run(std::vector<std::string>(argv + 2, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");

    std::ifstream file(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    const std::optional<engine::Image> decoded = engine::DecodePng(bytes);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return 1;
    const engine::Image& image = *decoded;
    Check(image.width >= 64 && image.height >= 64, "the image is at least 64 x 64");

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7) {
        colours.insert(image.rgba[i] | (image.rgba[i + 1] << 8) | (image.rgba[i + 2] << 16));
    }
    Check(colours.size() > 40,
          "the image is not blank (" + std::to_string(colours.size()) + " sampled colours)");

    // Project the scene's own layout with the same camera the scene uses.
    engine::World world;
    engine::RenderSystem::Of(world).SetScreen({image.width, image.height});
    engine::GameObject& go = engine::GameObject::Create("Probe");
    go.GetTransform().SetPosition(CheckSceneLayout::kCameraPosition);
    go.GetTransform().LookAt(CheckSceneLayout::kCameraTarget);
    engine::Camera& cam = go.AddComponent<engine::Camera>();
    cam.fieldOfView = CheckSceneLayout::kFieldOfView;
    auto at = [&](const glm::vec3& world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return glm::ivec2(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };

    const glm::ivec2 box = at(CheckSceneLayout::kBox);
    const glm::vec3 red = Mean(image, box.x, box.y);
    Check(red.r > 110 && red.r > 2.5f * red.g && red.r > 2.5f * red.b, Describe("the red box", red, box));

    const glm::ivec2 sphere = at(CheckSceneLayout::kSphere);
    const glm::vec3 green = Mean(image, sphere.x, sphere.y);
    Check(green.g > 110 && green.g > 2.0f * green.r && green.g > 2.0f * green.b,
          Describe("the green sphere", green, sphere));

    const glm::ivec2 capsule = at(CheckSceneLayout::kCapsule);
    const glm::vec3 blue = Mean(image, capsule.x, capsule.y);
    Check(blue.b > 110 && blue.b > 2.0f * blue.r && blue.b > 1.5f * blue.g,
          Describe("the blue capsule", blue, capsule));

    const glm::ivec2 floor = at(CheckSceneLayout::kPlaneSpot);
    const glm::vec3 grey = Mean(image, floor.x, floor.y);
    const float spread = std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b});
    Check(grey.g > 60 && spread < 25.0f, Describe("the grey floor", grey, floor));

    const glm::ivec2 skySpot(image.width - 8, 8);
    const glm::vec3 sky = Mean(image, skySpot.x, skySpot.y, 3);
    const glm::vec3 skyWant = glm::vec3(CheckSceneLayout::kSky) * 255.0f;
    Check(glm::all(glm::lessThan(glm::abs(sky - skyWant), glm::vec3(24.0f))),
          Describe("the sky", sky, skySpot));

    // The text: white glyph pixels along its line, in the Latin part and in the Chinese part.
    engine::Font& font = *engine::Font::Default();
    const int size = CheckSceneLayout::kTextSize;
    const int baseline = static_cast<int>(CheckSceneLayout::kTextBaselineFromTop);
    const int left = static_cast<int>(CheckSceneLayout::kTextLeft);
    const int latinEnd = left + static_cast<int>(font.MeasureText("Bulwark engine check ", size).x);
    const int textEnd = left + static_cast<int>(font.MeasureText(engine_examples::kCheckSceneText, size).x);
    const int latin = CountBright(image, left, baseline - size, latinEnd, baseline + size / 3);
    const int chinese = CountBright(image, latinEnd, baseline - size, textEnd, baseline + size / 3);
    Check(latin > 300, "the Latin text has " + std::to_string(latin) + " white pixels");
    Check(chinese > 150, "the Chinese text has " + std::to_string(chinese) + " white pixels");
    const int belowText = CountBright(image, left, baseline + size, textEnd, baseline + 2 * size);
    Check(belowText < 10, "no white pixels below the text line (" + std::to_string(belowText) + ")");

    std::printf("%s\n", failures == 0 ? "screenshot check passed" : "screenshot check FAILED");
    return failures == 0 ? 0 : 1;
}
