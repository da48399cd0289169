// Windowed: the main menu with its level map drawn through the "Major" scene's UI at 540x960, checked by
// regions: the counters' glyphs in the top bar, the current node's number, the start button's label and the
// tab bar's backdrop; after a won newest level, the grey current-path overlay under the path still filling;
// after dragging the map up by more than a page, the next chapter's nodes drawn in view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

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

// Drawn with the window's backend; kept under BULWARK_SCREENSHOT_DIR when it is set.
class MenuShooter {
public:
    explicit MenuShooter(engine::Window& window) : backend_(window) {}
    [[nodiscard]] bool Ready() const { return backend_.IsReady(); }
    [[nodiscard]] engine::ScreenInfo Screen() const { return backend_.Screen(); }
    std::optional<engine::Image> Shoot(const char* name) {
        engine::Ui().Refresh();
        engine::FrameSubmission frame;
        frame.screen = backend_.Screen();
        engine::UiRenderer renderer;
        renderer.Build(engine::Ui(), frame.overlays);
        backend_.Render(frame);
        std::optional<engine::Image> shot = backend_.ReadPixels();
        const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
        if (shot)
            engine::SavePng(*shot, (keep != nullptr ? std::filesystem::path(keep) : dir_.Path()) / name);
        return shot;
    }

private:
    engine::GlRenderBackend backend_;
    testing_support::TempDir dir_;
};

// Pixels of the rectangle whose colour passes the test (screen pixels from the bottom-left).
template <class Pred>
int CountIn(const engine::Image& shot, const ScreenRect& r, Pred pred) {
    int n = 0;
    for (int x = std::max(static_cast<int>(r.min.x), 0); x < std::min(static_cast<int>(r.max.x), shot.width);
         ++x)
        for (int y = std::max(static_cast<int>(r.min.y), 0);
             y < std::min(static_cast<int>(r.max.y), shot.height); ++y)
            n += pred(shot.At(x, shot.height - 1 - y)) ? 1 : 0;
    return n;
}

bool IsBright(glm::u8vec4 c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}

TEST_F(MainMenuScreenshot, ThePathOverlayShowsWhileItFillsAndAScrollUpAPageDrawsTheNextChapter) {
    auto window = engine::Window::Create({.title = "level map scroll screenshot",
                                          .width = 540,
                                          .height = 960,
                                          .vsync = false,
                                          .hidden = true});
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no window could be made";
    }
    MenuShooter shooter(*window);
    ASSERT_TRUE(shooter.Ready());
    const engine::ScreenInfo screen = shooter.Screen();
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    // Level 2 was just won: level 3 is current and its path fills, the horizontal run first.
    LevelProgressService::Instance().SetReachedLevel(3);
    LevelProgressService::Instance().SetChallengingNewestLevel(true);
    GlobalState::IsPass = true;
    OpenMenu();
    ASSERT_NE(MapHost(), nullptr);
    engine::GameObject* node = Map()->GetMediator()->List().GetCurrentNode();
    ASSERT_NE(node, nullptr);
    engine::RectTransform* overlay = MapHost()->pathOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->GetGameObject().ActiveInHierarchy());
    Run(0.4);  // part of the horizontal run is filled
    std::optional<engine::Image> shot = shooter.Shoot("level_map_path.png");
    ASSERT_TRUE(shot.has_value());
    // The vertical climb into the node has not started filling: its whole run shows the overlay's grey.
    const ScreenRect climb = ScreenRectOf(overlay->GetTransform().Find("V")->GetGameObject());
    const int climbArea = static_cast<int>((climb.max.x - climb.min.x) * (climb.max.y - climb.min.y));
    ASSERT_GT(climbArea, 50);
    const int grey = CountIn(*shot, climb, [](glm::u8vec4 c) {
        return std::abs(c.r - 92) < 20 && std::abs(c.g - 92) < 20 && std::abs(c.b - 92) < 20;
    });
    EXPECT_GT(grey * 2, climbArea) << "grey " << grey << " of " << climbArea;
    const int blue = CountIn(*shot, climb, [](glm::u8vec4 c) { return c.b > 200 && c.r < 40 && c.g < 40; });
    EXPECT_LT(blue * 10, climbArea) << "the climb is not filled yet";
    // The horizontal run is part way: the blue fill drawn over the grey overlay.
    const ScreenRect run = ScreenRectOf(overlay->GetTransform().Find("H")->GetGameObject());
    const auto isBlue = [](glm::u8vec4 c) { return c.b > 200 && c.r < 40 && c.g < 40; };
    const auto isGrey = [](glm::u8vec4 c) {
        return std::abs(c.r - 92) < 20 && std::abs(c.g - 92) < 20 && std::abs(c.b - 92) < 20;
    };
    EXPECT_GT(CountIn(*shot, run, isBlue), 20) << "filled part";
    EXPECT_GT(CountIn(*shot, run, isGrey), 20) << "unfilled part";

    // One flick down with real pointer events: the drag and the inertia after it carry the map up a page.
    Run(2.5);  // the fill has ended
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    engine::RectTransform* content = MapHost()->scroll.Get()->content.Get();
    ASSERT_NE(content, nullptr);
    const float before = content->AnchoredPosition().y;
    engine::Events().Process({{0, engine::PointerPhase::Down, {270.0f, 800.0f}}});
    for (int step = 1; step <= 12; ++step) {
        Frame(1.0f / 60.0f);
        engine::Events().Process({{0, engine::PointerPhase::Move, {270.0f, 800.0f - 45.0f * step}}});
    }
    Frame(1.0f / 60.0f);
    engine::Events().Process({{0, engine::PointerPhase::Up, {270.0f, 260.0f}}});
    const float released = content->AnchoredPosition().y;
    Run(2.0);
    const float moved = std::abs(before - content->AnchoredPosition().y);
    EXPECT_GT(std::abs(content->AnchoredPosition().y - released), 10.0f) << "the flick keeps scrolling";
    EXPECT_GT(moved, 1700.0f) << "more than one page";
    EXPECT_LE(MapHost()->list.Get()->CellObjectCount(), 4);
    shot = shooter.Shoot("level_map_scrolled.png");
    ASSERT_TRUE(shot.has_value());

    // Nodes of a later chapter (levels from 11) are in the map's view with their numbers drawn.
    const ScreenRect view = ScreenRectOf(MapHost()->scroll.Get()->GetGameObject());
    int drawn = 0;
    for (engine::Text* number : content->GetGameObject().GetComponentsInChildren<engine::Text>()) {
        if (number->GetGameObject().Name() != "Number") continue;
        const int level = std::atoi(number->GetText().c_str());
        if (level < 11) continue;
        const ScreenRect r = ScreenRectOf(number->GetGameObject());
        if (r.min.y < view.min.y || r.max.y > view.max.y || r.min.x < 0 || r.max.x > 540) continue;
        drawn += CountIn(*shot, r, IsBright) > 10 ? 1 : 0;
    }
    EXPECT_GE(drawn, 2) << "later-chapter node numbers drawn in view (moved " << moved << ")";
    // The current node (level 3) has left the view.
    const ScreenRect current = ScreenRectOf(*node);
    EXPECT_TRUE(current.max.y < view.min.y || current.min.y > view.max.y || !node->ActiveInHierarchy());
}

}  // namespace
}  // namespace game::testing_ui
