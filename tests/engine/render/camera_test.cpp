/*
 * Checks camera geometry at two levels: the CameraMath functions on matrices built by hand, then
 * Camera components living in a World. The maths tests push points through view and projection to
 * pixels and back, so an error in one direction shows as a mismatch. The component tests change
 * the transform, rect, target texture, tag, depth and mask, and read back what the camera derives
 * from them. In screen coordinates y grows upward, and z carries the distance ahead of the camera
 * in world units.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/render_system.h"
#include "tests/support/vec_compare.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

struct ProjectionCase {
    const char* name;
    ProjectionParams params;
};

const ProjectionCase kProjections[] = {
    {"perspective", {.orthographic = false, .fieldOfViewDegrees = 60.0f}},
    {"narrow", {.orthographic = false, .fieldOfViewDegrees = 20.0f, .nearClip = 0.05f, .farClip = 5000.0f}},
    {"orthographic", {.orthographic = true, .orthographicSize = 4.0f}},
};

TEST(CameraMath, WorldToScreenAndBackIsTheSamePoint) {
    const glm::quat rotation = QuatFromEuler({15.0f, -30.0f, 5.0f});
    const glm::vec3 position(2.0f, 3.0f, -6.0f);
    const glm::mat4 view = CameraMath::View(position, rotation);
    // The offset of 10, 20 and the tall shape catch code that assumes a viewport at the origin or
    // a square one.
    const PixelRect viewport{10, 20, 540, 960};
    for (const ProjectionCase& c : kProjections) {
        SCOPED_TRACE(c.name);
        const glm::mat4 proj = CameraMath::Projection(c.params, 540.0f / 960.0f);
        for (const glm::vec3 local :
             {glm::vec3(0, 0, 5), glm::vec3(1, -2, 10), glm::vec3(-0.5f, 0.3f, 25.0f)}) {
            const glm::vec3 world = position + rotation * local;
            const glm::vec3 screen = CameraMath::WorldToScreen(view, proj, viewport, world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth along the camera's forward axis
            // The allowed error grows with depth, from 0.01 at 5 units to 0.05 at 25.
            ExpectNear(CameraMath::ScreenToWorld(view, proj, viewport, screen), world, 2e-3f * local.z);
            // The ray through that pixel passes through the point.
            const Ray ray = CameraMath::ScreenPointToRay(view, proj, viewport, glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            const glm::vec3 toPoint = world - ray.origin;
            // With a unit direction, the length of this cross product is the distance from the
            // point to the ray's line. The dot product below then rules out a point behind the
            // ray's origin.
            EXPECT_LT(glm::length(glm::cross(toPoint, ray.direction)), 2e-3f * local.z);
            EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
        }
    }
}

TEST(CameraMath, LeftHandedAxesLandWhereAPlayerExpects) {
    // Camera at the origin looking +Z: +X is screen right, +Y screen up, the axis the viewport centre.
    const glm::mat4 view = CameraMath::View(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // The checks below rely on the default parameters being perspective, 60 degrees, near 0.3 and
    // far 1000.
    const glm::mat4 proj = CameraMath::Projection({}, 1.0f);
    const PixelRect vp{0, 0, 100, 100};
    const glm::vec3 centre = CameraMath::WorldToScreen(view, proj, vp, {0, 0, 10});
    EXPECT_NEAR(centre.x, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    EXPECT_GT(CameraMath::WorldToScreen(view, proj, vp, {1, 0, 10}).x, 50.0f);
    EXPECT_GT(CameraMath::WorldToScreen(view, proj, vp, {0, 1, 10}).y, 50.0f);
    EXPECT_LT(CameraMath::WorldToScreen(view, proj, vp, {0, 0, -10}).z, 0.0f);  // behind: negative depth
    // 60 degrees vertical: the top edge at depth d sits at d * tan(30).
    EXPECT_NEAR(CameraMath::WorldToScreen(view, proj, vp, {0, 10.0f * std::tan(glm::radians(30.0f)), 10}).y,
                100.0f, 1e-2f);
    // Clip depth: near maps to -1 and far to +1 in GL's convention.
    const glm::vec4 nearClip = proj * glm::vec4(0, 0, 0.3f, 1);
    const glm::vec4 farClip = proj * glm::vec4(0, 0, 1000.0f, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

TEST(Camera, ComponentMapsThroughItsTransformViewportAndTarget) {
    World world;
    RenderSystem::Of(world).SetScreen({800, 600});
    GameObject& go = GameObject::Create("Cam");
    go.GetTransform().SetPosition({0, 2, -10});
    Camera& cam = go.AddComponent<Camera>();
    EXPECT_EQ(cam.PixelViewport(), (PixelRect{0, 0, 800, 600}));
    const glm::vec3 s = cam.WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(s.x, 400.0f, 1e-2f);
    EXPECT_NEAR(s.y, 300.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    // The z given here is a depth, not a world coordinate: 25 ahead of a camera at z = -10 is
    // world z 15.
    ExpectNear(cam.ScreenToWorldPoint({400, 300, 25}), {0, 2, 15}, 1e-3f);
    const Ray ray = cam.ScreenPointToRay({400, 300});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-4f);

    cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
    EXPECT_EQ(cam.PixelViewport(), (PixelRect{400, 0, 400, 600}));
    // The viewport starts at 400 and is 400 wide, so its centre is pixel 600, while the viewport
    // coordinate stays 0.5 because it is relative to the rect.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 2, 0}).x, 600.0f, 1e-2f);
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 2, 0}).x, 0.5f, 1e-4f);

    cam.targetTexture = RenderTexture::Create(256, 128, 16);
    cam.rect = {0, 0, 1, 1};
    EXPECT_EQ(cam.PixelViewport(), (PixelRect{0, 0, 256, 128}));
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
}

TEST(Camera, CullingMaskSelectsLayersAndMainPrefersTheTaggedCamera) {
    World world;
    Camera& low = GameObject::Create("Low").AddComponent<Camera>();
    low.depth = -1.0f;
    GameObject& tagged = GameObject::Create("Tagged");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(), &low);
    Camera& shadow = GameObject::Create("Shadow").AddComponent<Camera>();
    // A depth of -100 sorts before low's -1, so choosing by depth alone would pick this camera.
    shadow.depth = -100.0f;
    shadow.targetTexture = RenderTexture::Create(8, 8);
    EXPECT_EQ(Camera::Main(), &low);  // an offscreen camera drawing first is not the main one
    low.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &shadow);  // unless nothing draws to the screen
    low.SetEnabled(true);

    low.cullingMask = (1u << 5) | 1u;
    EXPECT_TRUE(low.SeesLayer(0));
    EXPECT_TRUE(low.SeesLayer(5));
    EXPECT_FALSE(low.SeesLayer(4));
    EXPECT_FALSE(low.SeesLayer(120));  // past the mask's bits
    // Layer 120 has no bit in the mask, and in C++ shifting a 32-bit value that far is undefined,
    // so full visibility has to be decided without such a shift.
    low.cullingMask = Camera::kEverything;
    EXPECT_TRUE(low.SeesLayer(120));
}

}  // namespace
}  // namespace engine
