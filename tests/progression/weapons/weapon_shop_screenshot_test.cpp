// Windowed: the weapon shop over the game's own gun table at 540x960, drawn through the "Major" scene's UI
// camera, checked by the colours of its regions: the frame, the header, the gun picture in the showcase, the
// stat bars, the buttons and the glyphs of the gun's name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl_render_backend.h"
#include "progression/trial/weapon_trial_service.h"
#include "tests/progression/weapons/shop_panel_fixture.h"
#include "tests/progression/weapons/shop_screenshot.h"

namespace game::testing {
namespace {

using WeaponShopScreenshot = ShopPanelTest;

TEST_F(WeaponShopScreenshot, TheShopReadsAsAShop) {
    std::optional<ShotWindow> shotWindow = OpenShotWindow("weapon shop");
    if (!shotWindow) return;
    engine::GlRenderBackend& backend = *shotWindow->backend;
    const engine::ScreenInfo screen = shotWindow->screen;

    LoadTexts();
    LoadSprites();
    Start(ShippedTables());
    SetWallet(5000, 50);
    OpenShop();
    Frames(40);  // bars filled

    const std::optional<engine::Image> shot = RenderShot(world, backend, "weapon_shop.png");
    ASSERT_TRUE(shot.has_value());

    const float s = static_cast<float>(screen.width) / 1080.0f;  // pixels per reference pixel
    auto at = [&](float x, float yFromTop) {
        return shot->At(static_cast<int>(x * s), static_cast<int>(yFromTop * s));
    };
    auto near = [](glm::u8vec4 c, int r, int g, int b) {
        return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30;
    };
    auto count = [&](float x0, float y0, float x1, float y1, auto pred) {
        int n = 0;
        for (float x = x0; x < x1; x += 4)
            for (float y = y0; y < y1; y += 4) n += pred(at(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(near(at(200, 60), 0x3B, 0x82, 0xC4)) << "header";
    EXPECT_TRUE(near(at(20, 1240), 0x1B, 0x24, 0x33)) << "frame";
    // The showcase's texture: its camera's backdrop around the equipped gun's model, which stands out from
    // it, and the flat picture hidden behind the model.
    ASSERT_NE(WeaponShowcase::Instance().ShownModel(), nullptr);
    EXPECT_EQ(WeaponShowcase::Instance().ShownModel()->Name().rfind("Gun_", 0), 0u)
        << WeaponShowcase::Instance().ShownModel()->Name();
    EXPECT_FALSE(ShopHost().gunPicture.Get()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(near(at(200, 700), 92, 115, 148)) << "showcase texture";
    const int gun = count(60, 250, 1020, 850, [&](glm::u8vec4 c) { return !near(c, 92, 115, 148); });
    EXPECT_GT(gun, 200) << "gun model";
    // The damage bar is partly filled with the bar colour.
    EXPECT_GT(count(300, 1050, 900, 1080, [&](glm::u8vec4 c) { return near(c, 0xF2, 0xB3, 0x3D); }), 5)
        << "bar";
    // Equipped (grey) and upgrade (orange) buttons.
    EXPECT_TRUE(near(at(120, 1310), 0x56, 0x60, 0x6E)) << "equipped button";
    EXPECT_GT(count(600, 1300, 1000, 1420, [&](glm::u8vec4 c) { return near(c, 0xF0, 0x90, 0x2E); }), 20)
        << "upgrade button";
    // The gun's name glyphs, top left of the showcase.
    EXPECT_GT(count(70, 190, 500, 260, [](glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 15)
        << "gun name";
}

TEST_F(WeaponShopScreenshot, TheUnlockPopUpPresentsTheGun) {
    std::optional<ShotWindow> shotWindow = OpenShotWindow("weapon unlock");
    if (!shotWindow) return;
    engine::GlRenderBackend& backend = *shotWindow->backend;
    const engine::ScreenInfo screen = shotWindow->screen;
    LoadTexts();
    LoadSprites();
    Start(ShippedTables());
    PanelService::Instance().ShowPanelWithBody(WeaponUnlockView::kTypeName, UiNotification::WeaponUnlockInit,
                                               BodyValue(11));
    Frames(3);

    const std::optional<engine::Image> shot = RenderShot(world, backend, "weapon_unlock.png");
    ASSERT_TRUE(shot.has_value());
    // The unlock camera drew the showcase texture the pop-up shows.
    const float s = static_cast<float>(screen.width) / 1080.0f;
    const glm::u8vec4 c = shot->At(static_cast<int>(150 * s), static_cast<int>(600 * s));
    EXPECT_LT(std::abs(c.r - 92), 30);
    EXPECT_LT(std::abs(c.b - 148), 30);
}

TEST_F(WeaponShopScreenshot, TheTrialOfferComparesTheTwoGuns) {
    std::optional<ShotWindow> shotWindow = OpenShotWindow("weapon trial");
    if (!shotWindow) return;
    engine::GlRenderBackend& backend = *shotWindow->backend;
    const engine::ScreenInfo screen = shotWindow->screen;
    LoadTexts();
    LoadSprites();
    Start(ShippedTables());
    WeaponTrialService::ResetForTests();
    WeaponTrialService::Instance().Load(ShippedTables(), saveData);
    PanelService::Instance().ShowPanelWithBody(TryWeaponView::kTypeName, UiNotification::TryWeaponInit,
                                               BodyValue(4));
    Frames(10);
    // The offered gun's fully upgraded model turns in the trial camera's texture.
    ASSERT_NE(WeaponShowcase::Instance().ShownModel(), nullptr);
    EXPECT_EQ(WeaponShowcase::Instance().ShownModel(),
              WeaponShowcase::Instance().FindModel(WeaponShowcase::GunModelName(4, true)));

    const std::optional<engine::Image> shot = RenderShot(world, backend, "weapon_trial.png");
    ASSERT_TRUE(shot.has_value());
    // The trial camera's texture behind the offered gun, and the equipped gun's panel beside it.
    const float s = static_cast<float>(screen.width) / 1080.0f;
    const glm::u8vec4 c = shot->At(static_cast<int>(600 * s), static_cast<int>(560 * s));
    EXPECT_LT(std::abs(c.r - 92), 30) << "trial texture";
    EXPECT_LT(std::abs(c.b - 148), 30) << "trial texture";
    const glm::u8vec4 e = shot->At(static_cast<int>(100 * s), static_cast<int>(560 * s));
    EXPECT_LT(std::abs(e.r - 0x2A), 30) << "equipped gun panel";
    int gun = 0;
    for (float x = 580; x < 1000; x += 4)
        for (float y = 460; y < 860; y += 4) {
            const glm::u8vec4 p = shot->At(static_cast<int>(x * s), static_cast<int>(y * s));
            gun += (p.r < 70 && p.g < 70 && p.b < 80) ? 1 : 0;
        }
    EXPECT_GT(gun, 40) << "trial gun model";
    WeaponShopService::Instance().ReleaseTrialRenderTexture();
    WeaponTrialService::ResetForTests();
}

}  // namespace
}  // namespace game::testing
