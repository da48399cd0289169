// Screenshot check of the engine check scene: runs a program that draws it and saves a PNG, then checks
// regions of the PNG for the colours the scene puts there. A black, blank or missing image fails.
//   screenshot_check OUT.png PROGRAM ARGS...   (PROGRAM must write OUT.png)
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "examples/check_scene/check_scene.h"
#include "tests/support/screenshot_check.h"

namespace {

using engine_examples::CheckSceneLayout;

// Runs the program, decodes its PNG and rebuilds the scene's camera from CheckSceneLayout, so that
// the layout's world points can be projected to pixels. MeanColour samples the shapes, the floor
// and the sky, and CountBright counts white pixels where the text should be. Because the layout
// constants feed the projection, moving an object there moves its sample point too. Failures add
// up in Check, so one run can report several; only bad usage and an undecodable PNG end it early.
testing_support::CheckList Check;

std::string Describe(const char* name, glm::vec3 c, glm::ivec2 at) {
    char buf[160];
    std::snprintf(buf, sizeof(buf), "%s at (%d, %d) has colour (%.0f, %.0f, %.0f)", name, at.x, at.y, c.r,
                  c.g, c.b);
    return buf;
}

// The rectangle includes x0 and y0 but not x1 and y1, and is clipped to the image, so text running
// past an edge causes no outside reads. A reversed or fully outside rectangle counts 0. All three
// channels must exceed 200, so a yellowish (255, 255, 190) is not counted.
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
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 2, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");

    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    // Everything below reads the image, so there is nothing more to check without one.
    if (!decoded) return 1;
    const engine::Image& image = *decoded;
    Check(image.width >= 64 && image.height >= 64, "the image is at least 64 x 64");

    const std::size_t colours = testing_support::SampledColours(image);
    Check(colours > 40, "the image is not blank (" + std::to_string(colours) + " sampled colours)");

    // Project the scene's own layout with the same camera the scene uses.
    engine::World world;
    // The screen size has to equal the image size for projected points to be valid pixel positions
    // in it.
    engine::RenderSystem::Of(world).SetScreen({image.width, image.height});
    engine::GameObject& go = engine::GameObject::Create("Probe");
    // The position comes first, because the direction towards the target depends on where the
    // camera stands.
    go.GetTransform().SetPosition(CheckSceneLayout::kCameraPosition);
    go.GetTransform().LookAt(CheckSceneLayout::kCameraTarget);
    engine::Camera& cam = go.AddComponent<engine::Camera>();
    cam.fieldOfView = CheckSceneLayout::kFieldOfView;
    auto at = [&](const glm::vec3& world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        // Converts from a bottom-up screen y to a top-down image row: with a height of 600, a
        // screen y of 100 becomes row 499.
        return glm::ivec2(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };

    const glm::ivec2 box = at(CheckSceneLayout::kBox);
    const glm::vec3 red = testing_support::MeanColour(image, box, 4);
    // The ratios hold under varying light, while the floor of 110 rejects dark pixels. (150, 50,
    // 50) passes since 150 > 125; (150, 70, 50) fails since 2.5 * 70 = 175.
    Check(red.r > 110 && red.r > 2.5f * red.g && red.r > 2.5f * red.b, Describe("the red box", red, box));

    const glm::ivec2 sphere = at(CheckSceneLayout::kSphere);
    const glm::vec3 green = testing_support::MeanColour(image, sphere, 4);
    Check(green.g > 110 && green.g > 2.0f * green.r && green.g > 2.0f * green.b,
          Describe("the green sphere", green, sphere));

    const glm::ivec2 capsule = at(CheckSceneLayout::kCapsule);
    const glm::vec3 blue = testing_support::MeanColour(image, capsule, 4);
    // The limit against green is looser than against red: (60, 90, 140) passes, as 140 exceeds
    // both 120 and 135.
    Check(blue.b > 110 && blue.b > 2.0f * blue.r && blue.b > 1.5f * blue.g,
          Describe("the blue capsule", blue, capsule));

    const glm::ivec2 floor = at(CheckSceneLayout::kPlaneSpot);
    const glm::vec3 grey = testing_support::MeanColour(image, floor, 4);
    // Spread is the gap between the strongest and weakest channel, so it measures tint: (120, 125,
    // 130) gives 10 and passes, (100, 125, 130) gives 30 and fails.
    const float spread = std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b});
    Check(grey.g > 60 && spread < 25.0f, Describe("the grey floor", grey, floor));

    // This spot is given directly in image pixels, 8 in from the right edge and 8 down, so it
    // needs no projection or flip.
    const glm::ivec2 skySpot(image.width - 8, 8);
    const glm::vec3 sky = testing_support::MeanColour(image, skySpot, 3);
    const glm::vec3 skyWant = glm::vec3(CheckSceneLayout::kSky) * 255.0f;
    Check(glm::all(glm::lessThan(glm::abs(sky - skyWant), glm::vec3(24.0f))),
          Describe("the sky", sky, skySpot));

    // The text: white glyph pixels along its line, in the Latin part and in the Chinese part.
    engine::Font& font = *engine::Font::Default();
    const int size = CheckSceneLayout::kTextSize;
    const int baseline = static_cast<int>(CheckSceneLayout::kTextBaselineFromTop);
    const int left = static_cast<int>(CheckSceneLayout::kTextLeft);
    // The literal must stay the exact beginning of kCheckSceneText, with its trailing space, or
    // the border between the two parts lands in the wrong place. The counted ranges meet at
    // latinEnd without sharing a column.
    const int latinEnd = left + static_cast<int>(font.MeasureText("Bulwark engine check ", size).x);
    const int textEnd = left + static_cast<int>(font.MeasureText(engine_examples::kCheckSceneText, size).x);
    // The rows reach one text size above the baseline and a third below it for descenders. With
    // size 24 and baseline 40 that is rows 16 to 47.
    const int latin = CountBright(image, left, baseline - size, latinEnd, baseline + size / 3);
    const int chinese = CountBright(image, latinEnd, baseline - size, textEnd, baseline + size / 3);
    Check(latin > 300, "the Latin text has " + std::to_string(latin) + " white pixels");
    Check(chinese > 150, "the Chinese text has " + std::to_string(chinese) + " white pixels");
    // A control band starting one text size under the baseline, rows 64 to 87 in the same example.
    // If it were white too, the counts above would only show a bright background, not glyphs.
    const int belowText = CountBright(image, left, baseline + size, textEnd, baseline + 2 * size);
    Check(belowText < 10, "no white pixels below the text line (" + std::to_string(belowText) + ")");

    std::printf("%s\n", Check.Failures() == 0 ? "screenshot check passed" : "screenshot check FAILED");
    // The exit code carries the result to the caller; the printed line is for people.
    return Check.Failures() == 0 ? 0 : 1;
}
