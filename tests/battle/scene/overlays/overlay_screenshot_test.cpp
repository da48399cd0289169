// Windowed: the overlay templates drawn through the "Major" scene's UI camera: an enemy bar, a critical
// damage number, a counting gunfire warning, a hurt tip, an off-screen arrow and a blinking player bar,
// checked by the colours where each should be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/gl_render_backend.h"
#include "engine/render/window.h"
#include "tests/battle/scene/overlays/overlay_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace game::testing_overlays {
namespace {

using OverlayScreenshot = OverlayFixture;

TEST_F(OverlayScreenshot, OverlaysAreDrawnWhereTheirAnchorsAre) {
    auto window = testing_support::OpenScreenshotWindow("overlay screenshot");
    // Without a window the test ends here and counts as passed, with nothing drawn or checked.
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    // The fixture's camera and UI are set up for 540 x 960, so another width would move the points
    // sampled below.
    ASSERT_EQ(screen.width, 540);

    BattleOverlayService& overlays = BattleOverlayService::Instance();
    // Load steps frames until its template arrives, so the templates are all in place before the
    // first overlay is shown.
    overlays.SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    overlays.SetPlayerBarTemplate(Load("ShowHp.DisPlaySlider_Player"));
    overlays.SetWarningTemplate(Load("ShowHp.FoeFireWarn"));
    overlays.SetDamageNumberTemplate(Load("ShowHp.DisPlayTxt_Hp"));
    OffscreenIndicatorService::Instance().SetArrowTemplate(Load("FollowPoint.ScreenFollow_Point"));
    DamageDirectionService::Instance().Init();
    for (int i = 0; i < 20 && !DamageDirectionService::Instance().HasTemplate(); ++i) Frame();
    DamageDirectionService::Instance().CreateIndicators(nullptr);

    engine::Transform& enemy = Anchor({-1.5f, 2.0f, 10.0f}, "Enemy");
    engine::Transform& gunner = Anchor({1.5f, 2.5f, 10.0f}, "Gunner");
    engine::Transform& player = Anchor({1.0f, -3.0f, 10.0f}, "Player");
    // At depth 10 the view reaches only about 3.25 units to each side, so x = 30 is far off the
    // right edge, and y = 0 puts its arrow at mid-height.
    engine::Transform& flank = Anchor({30.0f, 0.0f, 10.0f}, "Flank");
    overlays.ShowEnemyBar(enemy, 60, 100);
    overlays.ShowAttackWarning(gunner, 3.0f, EnemyAttackKind::Gunfire);
    overlays.ShowPlayerBar(player, 30, 100, true);
    overlays.ShowDamageNumber(1234, {0.0f, -1.0f, 10.0f}, false, true);
    // One marker of each kind in a row near the bottom (the pool grows from three to five).
    const EnemyAttackKind kinds[] = {EnemyAttackKind::Gunfire, EnemyAttackKind::Grenade,
                                     EnemyAttackKind::Heal, EnemyAttackKind::Missile,
                                     EnemyAttackKind::Rocket};
    std::vector<engine::Transform*> row;
    for (int i = 0; i < 5; ++i) {
        // The five anchors stand at x = -2.4, -1.2, 0, 1.2 and 2.4, inside the view and far enough
        // apart for each icon to be sampled alone.
        row.push_back(&Anchor({-2.4f + 1.2f * static_cast<float>(i), -4.5f, 10.0f}, "Kind"));
        overlays.ShowAttackWarning(*row.back(), 3.0f, kinds[i]);
    }
    DamageDirectionService::Instance().ShowHurtTip(OverlayHooks::UnitIdOf(enemy.GetGameObject()));
    // Asked for directly, because this anchor has no OffscreenTracker to report that it is off
    // screen.
    OffscreenIndicatorService::Instance().Show(OverlayHooks::UnitIdOf(flank.GetGameObject()));
    // Short enough that the hurt tip has not faded out and the 3 s warnings are still up.
    Run(0.15);
    overlays.Update({});
    // Zero seconds: the arrow is brought up to date for the picture without moving time on.
    OffscreenIndicatorService::Instance().Tick(0.0f);

    const std::optional<engine::Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    testing_support::KeepScreenshot(*shot, "overlays.png");

    // Canvas units (origin at the centre, 1080 across) to the picture's pixels.
    const auto at = [&](glm::vec2 canvas) {
        // At 540 pixels the scale is 0.5, so canvas (440, 0) becomes x = 490 and y = 480.
        const float s = static_cast<float>(screen.width) / 1080.0f;
        const int x = static_cast<int>((canvas.x + 540.0f) * s);
        const int y = static_cast<int>((canvas.y + 960.0f) * s);
        // Canvas y grows upwards while picture rows count from the top, so the row is flipped: 480
        // becomes 479 in a picture 960 high.
        return shot->At(x, shot->height - 1 - y);
    };
    // Wide limits leave room for blending and shading, so the check is for a clearly red pixel and
    // not for an exact colour.
    const auto reddish = [](glm::u8vec4 c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    const glm::vec2 bar = CanvasOf(enemy.Position());
    // The bar is 60 of 100 full, so a point left of its centre falls in the filled part.
    EXPECT_TRUE(reddish(at(bar + glm::vec2(-40.0f, -8.0f)))) << "enemy bar fill";
    const glm::vec2 warn = CanvasOf(gunner.Position());
    const glm::u8vec4 icon = at(warn + glm::vec2(0.0f, 8.0f));
    EXPECT_TRUE(icon.r > 200 && icon.g > 170 && icon.b < 80) << "gunfire icon";
    const glm::vec2 tip = DamageDirectionService::Instance()
                              .ShowingFor(OverlayHooks::UnitIdOf(enemy.GetGameObject()))
                              ->Rect()
                              .AnchoredPosition();
    // The enemy is up and to the left, so neither coordinate is a round number; the distance from
    // the centre is what stays fixed at 200.
    EXPECT_NEAR(glm::length(tip), 200.0f, 0.5f);
    EXPECT_TRUE(reddish(at(tip))) << "hurt tip";
    // 540 is the right edge in canvas units, and 100 less gives 440, where the arrow for the flank
    // enemy sits.
    const glm::u8vec4 arrow = at({540.0f - 100.0f, 0.0f});
    EXPECT_TRUE(arrow.r > 200 && arrow.g > 30 && arrow.g < 190) << "arrow 100 units inside the right edge";
    // Each kind's icon in its own colour: yellow gun, orange grenade, green cross, blue missile, purple
    // rocket.
    struct Icon {
        glm::vec2 offset;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*looks)(glm::u8vec4);
        const char* name;
    };
    // Must keep the order of kinds above, because the loop pairs icon i with the anchor in row[i].
    // Each offset moves the sample from the anchor to a point where that icon shows its colour.
    const Icon icons[] = {
        {{6.0f, 8.0f}, [](glm::u8vec4 c) { return c.r > 200 && c.g > 170 && c.b < 80; }, "gunfire"},
        {{0.0f, -6.0f},
         [](glm::u8vec4 c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 80; },
         "grenade"},
        {{20.0f, 0.0f}, [](glm::u8vec4 c) { return c.g > 180 && c.r < 120 && c.b < 120; }, "heal"},
        {{0.0f, -4.0f}, [](glm::u8vec4 c) { return c.b > 200 && c.r < 140; }, "missile"},
        {{0.0f, -8.0f}, [](glm::u8vec4 c) { return c.r > 150 && c.b > 200 && c.g < 140; }, "rocket"},
    };
    for (int i = 0; i < 5; ++i) {
        const glm::u8vec4 c = at(CanvasOf(row[i]->Position()) + icons[i].offset);
        // The message gives the channels as int, since a u8 would be printed as a character.
        EXPECT_TRUE(icons[i].looks(c))
            << icons[i].name << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The player bar is sampled 50 units above its anchor. With 30 of 100 health the fill is
    // short, so the point lies 90 units to the left.
    const glm::vec2 hp = CanvasOf(player.Position()) + glm::vec2(0.0f, 50.0f);
    const glm::u8vec4 green = at(hp + glm::vec2(-90.0f, 0.0f));
    EXPECT_TRUE(green.g > 120) << "player bar fill";
}

}  // namespace
}  // namespace game::testing_overlays
