// Windowed: the main menu with its level map drawn through the "Major" scene's UI at 540x960, checked by
// regions: the counters' glyphs in the top bar, the current node's number, the start button's label and the
// tab bar's backdrop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl_render_backend.h"
#include "engine/render/window.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

using MainMenuScreenshot = MenuTest;

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

ScreenRect ScreenRectOf(engine::GameObject& go) {
    const auto corners = engine::RectTransform::Require(go).WorldCorners();
    const glm::vec2 a = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[0]);
    const glm::vec2 b = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[2]);
    return {glm::min(a, b), glm::max(a, b)};
}

TEST_F(MainMenuScreenshot, CountersMapCurrentNodeStartButtonAndTabBarAreDrawn) {
    auto window = engine::Window::Create(
        {.title = "main menu screenshot", .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no window could be made";
    }
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    LevelProgressService::Instance().SetReachedLevel(3);
    OpenMenu();
    ASSERT_NE(MenuHost(), nullptr);
    ASSERT_NE(MapHost(), nullptr);
    engine::GameObject* node = Map()->GetMediator()->List().GetCurrentNode();
    ASSERT_NE(node, nullptr);

    engine::Ui().Refresh();
    engine::FrameSubmission frame;
    frame.screen = screen;
    engine::UiRenderer renderer;
    renderer.Build(engine::Ui(), frame.overlays);
    backend.Render(frame);
    const std::optional<engine::Image> shot = backend.ReadPixels();
    ASSERT_TRUE(shot.has_value());
    testing_support::TempDir dir;
    const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
    engine::SavePng(*shot, (keep != nullptr ? std::filesystem::path(keep) : dir.Path()) / "main_menu.png");

    auto at = [&](float x, float y) {  // screen pixels from the bottom-left
        return shot->At(static_cast<int>(x), static_cast<int>(static_cast<float>(shot->height) - 1 - y));
    };
    auto brightIn = [&](const ScreenRect& r) {
        int bright = 0;
        for (float x = std::max(r.min.x, 0.0f); x < std::min(r.max.x, 539.0f); x += 1.0f) {
            for (float y = std::max(r.min.y, 0.0f); y < std::min(r.max.y, 959.0f); y += 1.0f) {
                const glm::u8vec4 c = at(x, y);
                bright += (c.r > 220 && c.g > 220 && c.b > 220) ? 1 : 0;
            }
        }
        return bright;
    };
    auto inside = [](const ScreenRect& r, const ScreenRect& within) {
        return r.min.x >= within.min.x - 1 && r.min.y >= within.min.y - 1 && r.max.x <= within.max.x + 1 &&
               r.max.y <= within.max.y + 1;
    };
    const ScreenRect whole{{0.0f, 0.0f}, {540.0f, 960.0f}};

    const ScreenRect stamina = ScreenRectOf(MenuHost()->staminaText.Get()->GetGameObject());
    EXPECT_GT(stamina.min.y, 960.0f * 0.85f) << "the counters sit at the top";
    EXPECT_GT(brightIn(stamina), 40) << "stamina counter glyphs";
    EXPECT_GT(brightIn(ScreenRectOf(MenuHost()->goldText.Get()->GetGameObject())), 40)
        << "gold counter glyphs";

    const ScreenRect nodeRect = ScreenRectOf(*node);
    EXPECT_TRUE(inside(nodeRect, whole)) << "the current node is on screen";
    EXPECT_GT(nodeRect.min.y, 100.0f) << "above the tab bar";
    EXPECT_GT(brightIn(ScreenRectOf(node->GetTransform().Find("Number")->GetGameObject())), 15)
        << "the current node's number";

    const ScreenRect start = ScreenRectOf(MapHost()->startButton.Get()->GetGameObject());
    EXPECT_TRUE(inside(start, whole));
    EXPECT_GT(start.min.y, 100.0f) << "the start button sits above the tab bar";
    EXPECT_LT(start.max.y, 480.0f) << "in the lower half";
    EXPECT_GT(brightIn(ScreenRectOf(MapHost()->startLabel.Get()->GetGameObject())), 40) << "start label";

    // The tab bar's backdrop shows between two tabs at the bottom edge.
    const glm::u8vec4 bar = at(90.0f, 50.0f);
    EXPECT_LT(std::abs(bar.r - 0x0D), 30);
    EXPECT_LT(std::abs(bar.g - 0x14), 30);
    EXPECT_LT(std::abs(bar.b - 0x24), 30);
}

}  // namespace
}  // namespace game::testing_ui
