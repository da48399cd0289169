// Screenshot check of a level opened with --level: runs the app, then checks regions of its PNG against the
// level's own scene file: the floor in front, the first cover obstacle, the scenery beyond, the sky above.
//   level_screenshot_check OUT.png SCENE_FILE PROGRAM ARGS...   (PROGRAM must write OUT.png)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "tests/support/screenshot_check.h"

namespace {

using nlohmann::json;

// Runs the given program, then judges its PNG by comparing pixels with what the scene JSON says
// should be there. Find turns a node path into a summed position, a probe camera in a separate
// world projects that position to a pixel, and SameHue compares the mean colour there with ColorOf
// the node. Check gathers the failures, and their count decides the exit code: 0 with none, 1
// otherwise, while 2 means bad arguments or an unreadable scene. The image and the markers are
// confirmed before anything dereferences them.
testing_support::CheckList Check;

// Colour without its brightness: lighting scales a lit surface's colour but keeps this.
glm::vec3 Chroma(glm::vec3 c) {
    const float s = c.r + c.g + c.b;
    // Colours here run from 0 to 255, so (200, 100, 100) and (100, 50, 50) both give (0.5, 0.25,
    // 0.25). A sum of 1 or less counts as neutral grey, which also avoids dividing by zero.
    return s > 1.0f ? c / s : glm::vec3(1.0f / 3.0f);
}

// The tolerance applies to each channel's share of the sum, not to 0..255 values. (120, 60, 60)
// against (110, 70, 60) gives red shares of 0.5 and 0.458, and the gap of 0.042 fails the default
// 0.035.
bool SameHue(glm::vec3 a, glm::vec3 b, float tolerance = 0.035f) {
    const glm::vec3 d = glm::abs(Chroma(a) - Chroma(b));
    return d.r < tolerance && d.g < tolerance && d.b < tolerance;
}

std::string Text(glm::vec3 c) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
    return buf;
}

// Looks at direct children only and returns the first match, or null. The pointer leads into the
// parsed document, so it is valid only while that document lives unchanged.
const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The object at "A/B/C" from the roots, with its world position (our levels only translate their groups).
const json* Find(const json& scene, const std::string& path, glm::vec3& world) {
    const json* node = nullptr;
    // The sum restarts for each call. When a later part of the path is missing, it keeps the
    // offsets of the nodes found so far, so use it only after a non-null result.
    world = glm::vec3(0.0f);
    std::size_t start = 0;
    // For "Sky/High" the first pass takes "Sky" and moves start to 4; the second finds no slash,
    // takes "High" as the rest and leaves through the break.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // node is null only on the first pass, since a failed lookup returns below. The root loop
        // does not stop at a match, so the last root of a given name is taken, while Child takes
        // the first.
        if (node == nullptr) {
            for (const json& r : scene["roots"])
                if (r.value("name", "") == part) node = &r;
        } else {
            node = Child(*node, part);
        }
        if (node == nullptr) return nullptr;
        // A node without a position adds nothing, so plain grouping nodes may leave it out.
        if (node->contains("transform") && (*node)["transform"].contains("position")) {
            const json& p = (*node)["transform"]["position"];
            world += glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// Scene colours are stored as fractions and scaled by 255 to compare with pixels. The node must
// have a components array. Without a MeshRenderer the result is -1000 per channel, too far from
// any pixel value to pass the sky distance tests.
glm::vec3 ColorOf(const json& node) {
    for (const json& c : node["components"])
        if (c.value("type", "") == "MeshRenderer") {
            const json& k = c["color"];
            return 255.0f * glm::vec3(k[0].get<float>(), k[1].get<float>(), k[2].get<float>());
        }
    return glm::vec3(-1000.0f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png SCENE_FILE PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1];
    std::ifstream sceneFile(argv[2]);
    // The false argument turns exceptions off, so a missing file and malformed JSON both end up as
    // a discarded value, tested next.
    const json scene = json::parse(sceneFile, nullptr, false);
    if (scene.is_discarded()) {
        std::fprintf(stderr, "cannot read the scene %s\n", argv[2]);
        return 2;
    }
    // Without this, a picture left by an earlier run could satisfy the checks when the program
    // writes nothing.
    std::remove(png.c_str());
    const int code = testing_support::RunProgram(std::vector<std::string>(argv + 3, argv + argc));
    Check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");

    const std::optional<engine::Image> decoded = testing_support::ReadPng(png);
    Check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return 1;
    const engine::Image& image = *decoded;

    const std::size_t colours = testing_support::SampledColours(image);
    Check(colours > 40, "the image is not blank (" + std::to_string(colours) + " sampled colours)");

    // The preview camera as the app places it: 1.3 m above the spawn, 2 m behind, facing +Z of the spawn.
    glm::vec3 spawn, obstacle, ground, roof, unused;
    const json* spawnNode = Find(scene, "Area/Player/Spawn", spawn);
    const json* obstacleNode = Find(scene, "Area/Obstacles/Obstacle0/Mesh", obstacle);
    const json* groundNode = Find(scene, "Area/Floor/Ground", ground);
    const json* roofNode = Find(scene, "Area/Floor/RoofLeft", roof);
    const json* skyNode = Find(scene, "Sky/High", unused);
    const json* hazeNode = Find(scene, "Sky/Haze", unused);
    Check(spawnNode && obstacleNode && groundNode && roofNode && skyNode && hazeNode,
          "the scene has its markers");
    // Stops on any failure so far, including the exit code and the colour count, because the nodes
    // are dereferenced below.
    if (Check.Failures() > 0) return 1;

    engine::World world;
    // The probe's screen takes the size of the PNG, so projected points come out in that picture's
    // pixels.
    engine::RenderSystem::Of(world).SetScreen({image.width, image.height});
    engine::GameObject& go = engine::GameObject::Create("Probe");
    go.GetTransform().SetPosition(spawn + glm::vec3(0.0f, 1.3f, -2.0f));
    engine::Camera& cam = go.AddComponent<engine::Camera>();
    // This must match the field of view the app renders with, or the sampled points drift away
    // from their objects.
    cam.fieldOfView = 60.0f;
    cam.nearClipPlane = 0.1f;
    auto at = [&](const glm::vec3& p) {
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        // Screen y grows upward while image rows grow downward. In an image 720 high, a screen y
        // of 0 becomes row 719.
        return glm::ivec2(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };

    const glm::vec3 floorColor = ColorOf(*groundNode);
    const glm::ivec2 floorAt = at(spawn + glm::vec3(0.0f, 0.0f, 1.2f));
    const glm::vec3 floorSeen = testing_support::MeanColour(image, floorAt, 3);
    // Hue alone would accept a nearly black floor: (30, 30, 30) matches any grey, but its sum of
    // 90 misses the 120 needed.
    Check(SameHue(floorSeen, floorColor) && floorSeen.r + floorSeen.g + floorSeen.b > 120.0f,
          "the floor in front is lit floor colour: " + Text(floorSeen) + " for " + Text(floorColor));

    const glm::vec3 obstacleColor = ColorOf(*obstacleNode);
    // The point moves 0.1 m from the mesh position towards the camera's side.
    const glm::ivec2 obstacleAt = at(obstacle + glm::vec3(0.0f, 0.0f, -0.1f));
    const glm::vec3 obstacleSeen = testing_support::MeanColour(image, obstacleAt, 3);
    Check(SameHue(obstacleSeen, obstacleColor),
          "the first cover obstacle is in front: " + Text(obstacleSeen) + " for " + Text(obstacleColor));

    const glm::vec3 sky = ColorOf(*skyNode);
    const glm::vec3 haze = ColorOf(*hazeNode);
    int skyPixels = 0;
    // At 1280 x 720 the band is 216 rows, and the check below then needs more than 1280 * 216 / 20
    // = 13824 sky pixels, 5% of the band.
    const int top = image.height * 3 / 10;
    for (int y = 0; y < top; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3 p(image.At(x, y));
            const glm::vec3 ds = glm::abs(p - sky), dh = glm::abs(p - haze);
            if ((ds.r < 10 && ds.g < 10 && ds.b < 10) || (dh.r < 10 && dh.g < 10 && dh.b < 10)) ++skyPixels;
        }
    }
    Check(skyPixels > image.width * top / 20,
          "the sky shows above (" + std::to_string(skyPixels) + " sky pixels in the top band)");

    // Beyond the covers: the left half of the upper level (a container, a house, a catwalk on columns).
    const float height = roof.y + 0.1f;
    // Samples halfway up: with the roof at y = 3.9 the height is 4.0 and the point sits at y =
    // 2.0. The x is a fixed world coordinate, so moving this scenery in the level means changing
    // it here.
    const glm::ivec2 sceneryAt = at({-8.5f, height * 0.5f, roof.z - 2.1f});
    const glm::vec3 scenerySeen = testing_support::MeanColour(image, sceneryAt, 2);
    const bool isSky = glm::all(glm::lessThan(glm::abs(scenerySeen - sky), glm::vec3(12.0f))) ||
                       glm::all(glm::lessThan(glm::abs(scenerySeen - haze), glm::vec3(12.0f)));
    // Floor is ruled out only when both hue and brightness match the floor sample. With a grey
    // floor seen as (100, 100, 100), a patch of (104, 100, 100) counts as floor, while (130, 130,
    // 130) passes as scenery because it is about 52 away.
    Check(
        !isSky && !(SameHue(scenerySeen, floorColor, 0.01f) && glm::length(scenerySeen - floorSeen) < 12.0f),
        "scenery stands beyond the covers: " + Text(scenerySeen));
    return Check.Failures() == 0 ? 0 : 1;
}
