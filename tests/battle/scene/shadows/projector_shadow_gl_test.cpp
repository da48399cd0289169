// Projector shadows in a hidden window: a caster darkens the floor and cover below it, not other layers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/scene/shadows/shadow_layers.h"
#include "battle/scene/shadows/shadows.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"

namespace game {
namespace {

TEST(ProjectorShadowGl, CastersDarkenFloorsAndCoverButNotScenery) {
    // The window is hidden and a small square, so the test draws through real GL and never shows
    // anything on screen.
    std::unique_ptr<engine::Window> window = engine::Window::Create(
        {.title = "shadow test", .width = 128, .height = 128, .vsync = false, .hidden = true});
    // An unset DISPLAY is the one excuse for having no window. With a display set, the same
    // failure is reported, so a broken GL set-up can't pass as a skip.
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no GL window could be made";
    }
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    ShadowCasterService::ResetForTests();
    engine::World world;
    auto frame = [&] {
        world.BeginFrame(1.0 / 30.0);
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
        engine::RenderSystem::Render(world, backend);
    };

    engine::GameObject& projectorObject = engine::GameObject::Create("ProjectorShadow");
    projectorObject.GetTransform().SetPosition({0, 10, 0});
    projectorObject.GetTransform().SetEulerAngles({90, 0, 0});
    projectorObject.AddComponent<engine::Projector>().farClipPlane = 30.0f;
    projectorObject.AddComponent<ProjectorShadowRenderer>();  // enemy-side: size 9

    engine::GameObject& cameraObject = engine::GameObject::Create("BattleCamera");
    cameraObject.GetTransform().SetPosition({0, 20, 0});
    cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 9.0f;
    camera.farClipPlane = 40.0f;
    // The casters hang at y = 2, between this camera at y = 20 and the slabs at y = 0. Without the
    // mask their own white tops would cover the very points that are sampled below.
    camera.cullingMask = ~ShadowLayers::kCasterMask;  // look at the shadows, not the casters

    auto box = [](const char* name, int layer, glm::vec3 at, glm::vec3 scale) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetLocalScale(scale);
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
        // White and unlit, so the slabs' colour does not depend on lights and a dark pixel can
        // only come from the projection.
        r.material = engine::Materials::MakeColored({1, 1, 1, 1}, engine::Shaders::kUnlit);
    };
    box("Floor", ShadowLayers::kFloorLand, {-4, 0, 0}, {6, 0.2f, 14});
    box("Crate", ShadowLayers::kOBSystem, {4, 0, -4}, {4, 0.2f, 4});
    box("Scenery", 0, {4, 0, 4}, {4, 0.2f, 4});
    box("Soldier", ShadowLayers::kNoHightShadow, {-4, 2, 0}, {1.5f, 1.5f, 1.5f});
    box("Gold", ShadowLayers::kFightGold, {4, 2, -4}, {1.5f, 1.5f, 1.5f});
    // The pole shares the soldier's layer but hangs over the scenery slab. A bright pixel there
    // therefore shows that the slab refuses the shadow, not that a caster is missing.
    box("Pole", ShadowLayers::kNoHightShadow, {4, 2, 4}, {1.5f, 1.5f, 1.5f});
    // The projector sets itself up during a frame, not when it is added, so frames must run before
    // the pixels mean anything.
    frame();
    frame();

    const std::optional<engine::Image> image = backend.ReadPixels();
    ASSERT_TRUE(image);
    // Screen y counts up from the bottom while image rows count down from the top, hence the flip:
    // in a 128-pixel image, y = 0 reads row 127. The sampled points use y = 0.1, the top face of a
    // slab 0.2 thick centred on 0.
    auto red = [&](glm::vec3 at) {
        const glm::vec3 s = camera.WorldToScreenPoint(at);
        return static_cast<int>(
            image->At(static_cast<int>(s.x), image->height - 1 - static_cast<int>(s.y)).r);
    };
    EXPECT_LT(red({-4, 0.1f, 0}), 140);  // floor under the soldier
    EXPECT_GT(red({-4, 0.1f, 5}), 240);  // floor in the open
    EXPECT_LT(red({4, 0.1f, -4}), 140);  // cover under a caster
    EXPECT_GT(red({4, 0.1f, 4}), 240);   // scenery under a caster: not a receiver
}

}  // namespace
}  // namespace game
