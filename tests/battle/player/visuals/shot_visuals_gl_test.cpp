// The shot visuals' templates drawn in a hidden window: a bullet hole darkens the armour it strikes, and a
// muzzle flash and a tracer show warm against a grey wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/gl_render_backend.h"
#include "engine/render/image.h"
#include "tests/battle/player/visuals/visuals_fixture.h"

namespace game::testing {
namespace {

TEST_F(VisualsTest, HoleFlashAndTracerReadAgainstAGreyWall) {
    std::unique_ptr<engine::Window> window = engine::Window::Create(
        {.title = "shot visuals", .width = 270, .height = 480, .vsync = false, .hidden = true});
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no GL window could be made";
    }
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());

    engine::GameObject& cameraObject = engine::GameObject::Create("BattleCamera");
    cameraObject.GetTransform().SetPosition({0, 1.5f, -4});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // Colliders carry no scale of their own: a hole takes its parent's scale.
    engine::GameObject& wall = engine::GameObject::Create("Armour");
    wall.GetTransform().SetPosition({0, 1.5f, 3});
    engine::GameObject& slab = engine::GameObject::Create("Slab", &wall.GetTransform());
    slab.GetTransform().SetLocalScale({8, 8, 0.2f});
    auto& wallRenderer = slab.AddComponent<engine::MeshRenderer>();
    wallRenderer.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    wallRenderer.material = engine::Materials::MakeColored({0.5f, 0.5f, 0.5f, 1}, engine::Shaders::kUnlit);

    BulletHoleService::Instance().SetPlayerPositionSource([] { return glm::vec3(0, 1.5f, -4); });
    templates.immediate = true;
    BulletHoleService::Instance().Init();
    const glm::vec3 holePoint{-0.8f, 2.4f, 2.89f};
    BulletHoleService::Instance().PlaceHole(holePoint, &wall.GetTransform());

    engine::GameObject* flashRoot = testing_support::ContentTemplates::Build(
        "Assets.Pro_ca_ject.Prefabs.MuzzleFlash.MuzzleFlash_Sniper.prefab");
    flashRoot->GetTransform().SetPosition({0.8f, 0.6f, 0});
    flashRoot->SetActive(true);
    flashRoot->GetComponent<MuzzleFlash>()->Trigger();

    ShotVisualPools pools(layer);
    BulletTracer* tracer = pools.SpawnTracer("Tracer_Sniper", {-1.5f, 0.5f, 0}, {1.5f, 0.5f, 2.9f}, 10.0f);
    ASSERT_NE(tracer, nullptr);
    for (int i = 0; i < 6; ++i) {
        Frame(1.0f / 30.0f);
        engine::RenderSystem::Render(world, backend);
    }
    std::optional<engine::Image> image = backend.ReadPixels();
    ASSERT_TRUE(image);
    if (const char* out = std::getenv("BULWARK_SHOT_VISUALS_PNG")) engine::SavePng(*image, out);
    auto pixel = [&](glm::vec3 at) {
        const glm::vec3 s = camera.WorldToScreenPoint(at);
        return image->At(static_cast<int>(s.x), image->height - 1 - static_cast<int>(s.y));
    };
    const glm::u8vec4 bare = pixel({-1.6f, 0.4f, 2.9f});
    EXPECT_NEAR(bare.r, 128, 20);  // the wall itself
    // The hole's centre after its offset of at most 0.2 along the wall.
    const glm::vec3 holeCentre = BulletHoleService::Instance().Hole(0)->GetTransform().Position();
    const glm::vec3 c = camera.WorldToScreenPoint(holeCentre);
    int darkest = 255;  // the dust puff may cover the very centre
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            darkest = std::min<int>(
                darkest,
                image->At(static_cast<int>(c.x) + dx, image->height - 1 - static_cast<int>(c.y) + dy).r);
    EXPECT_LT(darkest, 60);
    const glm::u8vec4 flash = pixel({0.8f, 0.6f, 0});
    EXPECT_GT(flash.r, 200);
    EXPECT_GT(flash.r, flash.b + 40);  // warm, not grey
    const glm::u8vec4 head = pixel(tracer->GetTransform().Position());
    EXPECT_GT(head.r + head.g + head.b, 3 * 128 + 150);  // brighter than the wall
}

}  // namespace
}  // namespace game::testing
