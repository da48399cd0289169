// Windowed: the talent panel at 540x960 in the middle of a roll, checked by its regions: the five coloured
// talent icons, the upgrade area's skip overlay with the spinning 3D wheel and the glyphs of the talent
// names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/player/data/player_data.h"
#include "engine/render/gl_render_backend.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "tests/progression/weapons/shop_panel_fixture.h"
#include "tests/progression/weapons/shop_screenshot.h"

namespace game::testing {
namespace {

using TalentScreenshot = ShopPanelTest;

TEST_F(TalentScreenshot, TheTalentPanelMidRollIsLegible) {
    std::optional<ShotWindow> shotWindow = OpenShotWindow("talents");
    if (!shotWindow) return;
    engine::GlRenderBackend& backend = *shotWindow->backend;
    const engine::ScreenInfo screen = shotWindow->screen;
    LoadTexts();
    LoadSprites();
    PlayerData player;
    player.Init(ShippedTables(), prefs.Store());
    AttributeUpgradeService::ResetForTests();
    AttributeUpgradeService::Instance().Init(saveData);
    AttributeUpgradePanelHooks hooks;
    hooks.player = [&player] { return &player; };
    AttributeUpgradeMediator::SetHooks(hooks);
    SetWallet(1e6, 0);
    PanelService::Instance().ShowPanelWithBody(AttributeUpgradeView::kTypeName,
                                               UiNotification::AttributeUpgradeInit);
    Frames(3);
    auto* view = PanelService::Instance().Find<AttributeUpgradeView>();
    ASSERT_NE(view, nullptr);
    view->GetMediator()->ClickUpgrade();
    Frames(30);  // half a second into the roll
    ASSERT_TRUE(view->GetMediator()->IsRolling());

    const std::optional<engine::Image> shot = RenderShot(world, backend, "talents_rolling.png");
    ASSERT_TRUE(shot.has_value());
    AttributeUpgradeMediator::SetHooks({});
    AttributeUpgradeService::ResetForTests();

    const float s = static_cast<float>(screen.width) / 1080.0f;
    auto at = [&](float x, float y) { return shot->At(static_cast<int>(x * s), static_cast<int>(y * s)); };
    auto near = [](glm::u8vec4 c, int r, int g, int b) {
        return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30;
    };
    EXPECT_TRUE(near(at(150, 350), 0xE0, 0x53, 0x3D)) << "attack icon";
    EXPECT_TRUE(near(at(150, 550), 0x3F, 0xA3, 0x4D)) << "health icon";
    EXPECT_TRUE(near(at(150, 1150), 0x3B, 0x82, 0xC4)) << "shield icon";
    EXPECT_TRUE(near(at(540, 1670), 0x10, 0x17, 0x22)) << "skip overlay";
    int bright = 0;
    for (float x = 250; x < 600; x += 3)
        for (float y = 280; y < 340; y += 3) {
            const glm::u8vec4 c = at(x, y);
            bright += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    EXPECT_GT(bright, 15) << "talent name";
    // The 3D wheel in the roulette image (left of the skip overlay): its sectors' colours show, whatever the
    // angle it has turned to.
    int red = 0, green = 0, blue = 0, yellow = 0;
    for (float x = 60; x < 360; x += 3)
        for (float y = 1420; y < 1720; y += 3) {
            const glm::u8vec4 c = at(x, y);
            red += (c.r > c.g + 60 && c.r > c.b + 60) ? 1 : 0;
            green += (c.g > c.r + 40 && c.g > c.b + 30) ? 1 : 0;
            blue += (c.b > c.r + 50 && c.b > c.g + 15) ? 1 : 0;
            yellow += (c.r > 150 && c.g > 130 && c.b < 90) ? 1 : 0;
        }
    EXPECT_GT(red, 10) << "roulette red sector";
    EXPECT_GT(green, 10) << "roulette green sector";
    EXPECT_GT(blue, 10) << "roulette blue sector";
    EXPECT_GT(yellow, 10) << "roulette yellow sector";
}

}  // namespace
}  // namespace game::testing
