// Windowed: the committed helicopter drawn by the GL back end at 540 x 960 from the player's side, checked by
// the colours of its regions: the grey-green body in the middle, the dark rotor disc above it, the red pod
// warheads and the sky around it.
#include <gtest/gtest.h>

#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/player/visuals/shot_visuals.h"
#include "battle/scene/overlays/overlays.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "tests/support/content_templates.h"
#include "tests/support/ui_screenshot.h"

namespace {

// Builds one engine world by hand, draws it once through the GL back end and judges the picture by
// sampling pixels instead of comparing it with a stored image. Three colour predicates are handed
// to a counting lambda, which scans a part of the picture and returns how many samples match. The
// runtime is headless, so the test itself owns the window, the back end and the render call. Order
// matters: components are registered, then the template is built and copied, the camera and light
// are placed, the world is stepped, and only then is it drawn and read back.
bool Greenish(glm::u8vec4 c) {
    return c.g > c.r && c.g > c.b && c.g > 40 && c.g < 200;
}
// The bound holds for each channel, so a deep but saturated shade such as (0, 0, 60) does not
// count.
bool Dark(glm::u8vec4 c) {
    return c.r < 45 && c.g < 45 && c.b < 45;
}
bool Reddish(glm::u8vec4 c) {
    return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b;
}

TEST(BossScreenshot, TheHelicopterShowsItsBodyRotorAndWarheads) {
    auto window = testing_support::OpenScreenshotWindow("boss screenshot");
    // Without a window there is nothing to draw into, so the test ends before it sets up any
    // engine state.
    if (window == nullptr) return;
    engine::Runtime runtime(engine::RuntimeOptions{.headless = true});
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    game::RegisterShotVisualComponents();
    game::RegisterOverlayComponents();
    game::RegisterEnemyComponents();
    game::RegisterBossComponents();
    engine::GameObject* templ = game::testing_support::ContentTemplates::Build(
        "Assets.Pro_ca_ject.Prefabs.Evildoer.Evildoer_Heli.prefab");
    ASSERT_NE(templ, nullptr);
    engine::GameObject& heli = engine::Instantiate(*templ, nullptr);
    // The copy is switched on explicitly, so drawing it does not depend on the template's own
    // active state.
    heli.SetActive(true);
    // Facing the camera, a little turned, as it hovers in front of the player.
    heli.GetTransform().SetPosition({0.0f, 9.0f, 30.0f});
    // The look target is 4 units aside over 30 units of depth, a turn of about 8 degrees.
    heli.GetTransform().LookAt({-4.0f, 9.0f, 0.0f});

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 5.0f, 6.0f});
    // The camera aims at the helicopter's own position, which puts it in the middle of the picture
    // where the body is sought.
    cameraObject.GetTransform().LookAt({0.0f, 9.0f, 30.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.0f;
    // In bytes this is about (140, 178, 230). Blue exceeds green and red is below twice green, so
    // plain sky matches none of the three predicates.
    camera.backgroundColor = {0.55f, 0.7f, 0.9f, 1.0f};
    engine::GameObject& lightObject = engine::GameObject::Create("Sun");
    lightObject.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    lightObject.AddComponent<engine::Light>().intensity = 0.9f;
    engine::CurrentRenderSettings().ambientLight = {0.5f, 0.5f, 0.5f, 1.0f};

    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    for (int i = 0; i < 3; ++i) runtime.Step();
    engine::RenderSystem::Render(runtime.GetWorld(), backend);
    const std::optional<engine::Image> shot = backend.ReadPixels();
    ASSERT_TRUE(shot.has_value());
    // Kept before the colour checks, so a failed check still leaves a picture to look at.
    testing_support::KeepScreenshot(*shot, "boss_heli.png");

    const engine::Image& img = *shot;
    // Samples every second pixel both ways, so a result is about a quarter of the matching pixels.
    // The end bounds are exclusive, which lets callers pass the full width and height.
    const auto count = [&](int x0, int y0, int x1, int y1, bool (*pred)(glm::u8vec4)) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += pred(img.At(x, y)) ? 1 : 0;
        return n;
    };
    const int w = img.width;
    const int h = img.height;
    // At 540 x 960 this region is 270 x 320 pixels, or 21600 samples, so the body must fill
    // roughly 2% of it.
    EXPECT_GT(count(w / 4, h / 3, 3 * w / 4, 2 * h / 3, Greenish), 400) << "the grey-green body";
    EXPECT_GT(count(0, 0, w, h / 2, Dark), 150) << "the dark rotor blades";
    EXPECT_GT(count(0, h / 4, w, 3 * h / 4, Reddish), 10) << "the red warheads of the pods";
    EXPECT_FALSE(Greenish(img.At(5, 5))) << "the sky in the corner";
}

}  // namespace
