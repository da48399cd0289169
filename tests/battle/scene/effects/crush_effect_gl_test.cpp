// The three crush effects drawn in a hidden window: each throws debris of its own colour over the spot where
// its cover stood.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/gl_render_backend.h"
#include "engine/render/image.h"
#include "tests/battle/scene/effects/effects_fixture.h"

namespace game::testing {
namespace {

// Spawns the three crushes side by side in one scene and then looks at the screen area over each,
// so a single effect that draws nothing fails under its own index.
TEST_F(EffectsTest, EachCrushShowsDebrisOverItsCover) {
    std::unique_ptr<engine::Window> window = engine::Window::Create(
        {.title = "crush effects", .width = 270, .height = 480, .vsync = false, .hidden = true});
    if (window == nullptr) {
        // Only a machine without a display may skip. Where one is set, a missing window is a
        // failure, so a broken GL setup cannot pass as a skip.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no GL window could be made";
    }
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    engine::GameObject& cameraObject = engine::GameObject::Create("BattleCamera");
    cameraObject.GetTransform().SetPosition({0, 2.5f, -7});
    cameraObject.GetTransform().SetEulerAngles({10, 0, 0});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();

    EffectService::Instance().Init();
    // Init only requests the templates. They have to be delivered before the spawns below, because
    // a crush asked for earlier is dropped.
    templates.Deliver();
    const float xs[] = {-1.6f, 0.0f, 1.6f};
    const std::uint32_t ids[] = {EffectIds::ObstacleCrush1, EffectIds::ObstacleCrush2,
                                 EffectIds::ObstacleCrush3};
    for (int i = 0; i < 3; ++i)
        EffectService::Instance().GetEffectAction(ids[i])->SpawnRotated({xs[i], 0.0f, 0.0f}, {1, 1, 1},
                                                                        glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 9; ++i) {  // 0.3 s into the burst
        Frame(1.0f / 30.0f);
        engine::RenderSystem::Render(world, backend);
    }
    std::optional<engine::Image> image = backend.ReadPixels();
    ASSERT_TRUE(image);
    if (const char* out = std::getenv("BULWARK_CRUSH_PNG")) engine::SavePng(*image, out);
    const engine::Color background = camera.backgroundColor;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Pixels over the cover's spot that differ from the clear colour.
        const glm::vec3 c = camera.WorldToScreenPoint({xs[i], 0.8f, 0.0f});
        int changed = 0;
        for (int dy = -25; dy <= 25; ++dy) {
            for (int dx = -20; dx <= 20; ++dx) {
                // Screen y counts up from the bottom while image rows count down from the top,
                // hence the flip.
                const glm::u8vec4 p =
                    image->At(static_cast<int>(c.x) + dx, image->height - 1 - static_cast<int>(c.y) + dy);
                // The difference is summed over three channels and has to pass 60, so rounding of
                // the clear colour by a step or so does not count as debris.
                const int diff = std::abs(p.r - static_cast<int>(background.r * 255)) +
                                 std::abs(p.g - static_cast<int>(background.g * 255)) +
                                 std::abs(p.b - static_cast<int>(background.b * 255));
                changed += diff > 60 ? 1 : 0;
            }
        }
        // The box is 41 by 51 pixels, 2091 in all, so about seven percent of it must have changed.
        EXPECT_GT(changed, 150);
    }
}

}  // namespace
}  // namespace game::testing
