// Windowed: a test panel drawn by the GL back end, checked by the colours of its regions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace engine::testing_ui {
namespace {

using UiScreenshot = UiFixture;

TEST_F(UiScreenshot, TestPanelShowsImageBarLatinAndChineseTextAndAButton) {
    auto window = Window::Create(
        {.title = "ui screenshot", .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no window could be made";
    }
    GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const ScreenInfo screen = backend.Screen();
    Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    GameObject& canvas = MakeCanvas("canvas");
    const RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    MakeImage("background", canvas, full, {0.12f, 0.14f, 0.2f, 1});
    // A red block at the top, a green bar filled halfway, a blue button at the bottom.
    MakeImage("block", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 300}},
              {0.9f, 0.1f, 0.1f, 1});
    UiImage& bar = MakeImage("bar", canvas, {.position = {0, 300}, .size = {800, 80}}, {0.1f, 0.8f, 0.2f, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    Text& latin = MakeRect("latin", canvas, {.position = {0, 0}, .size = {900, 120}}).AddComponent<Text>();
    latin.SetFontSize(72);
    latin.SetAlignment(TextAnchor::MiddleCenter);
    latin.SetText("Bulwark 123");
    Text& chinese =
        MakeRect("chinese", canvas, {.position = {0, -200}, .size = {900, 120}}).AddComponent<Text>();
    chinese.SetFontSize(72);
    chinese.SetAlignment(TextAnchor::MiddleCenter);
    chinese.SetText("开始游戏");
    chinese.SetColor({1, 0.85f, 0.2f, 1});
    UiImage& buttonImage = MakeImage(
        "button", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 150}, {500, 160}}, {0.2f, 0.4f, 0.95f, 1});
    buttonImage.GetGameObject().AddComponent<Button>();

    Ui().Refresh();
    FrameSubmission frame;
    frame.screen = screen;
    UiRenderer renderer;
    renderer.Build(Ui(), frame.overlays);
    backend.Render(frame);
    const std::optional<Image> shot = backend.ReadPixels();
    ASSERT_TRUE(shot.has_value());
    // Kept for a look when a folder is given (CI uploads it); otherwise written to a temp folder and dropped.
    testing_support::TempDir dir;
    const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
    SavePng(*shot, (keep != nullptr ? std::filesystem::path(keep) : dir.Path()) / "ui_panel.png");

    const float s = screen.width / 1080.0f;  // pixels per reference pixel
    // Samples in reference pixels from the screen's bottom-left; Image::At counts rows from the top.
    auto at = [&](float x, float y) {
        return shot->At(static_cast<int>(x * s), static_cast<int>(shot->height - 1 - y * s));
    };
    auto near = [](glm::u8vec4 c, glm::vec3 want) {
        return std::abs(c.r - want.r * 255) < 30 && std::abs(c.g - want.g * 255) < 30 &&
               std::abs(c.b - want.b * 255) < 30;
    };
    const float h = screen.height / s;
    EXPECT_TRUE(near(at(540, h - 250), {0.9f, 0.1f, 0.1f})) << "block";
    EXPECT_TRUE(near(at(540 - 300, h / 2 + 300), {0.1f, 0.8f, 0.2f})) << "filled half of the bar";
    EXPECT_TRUE(near(at(540 + 300, h / 2 + 300), {0.12f, 0.14f, 0.2f})) << "empty half of the bar";
    EXPECT_TRUE(near(at(540, 150), {0.2f, 0.4f, 0.95f})) << "button";
    EXPECT_TRUE(near(at(30, 30), {0.12f, 0.14f, 0.2f})) << "background";

    // Text: some pixels in each line's box are lit (white, or yellow for Chinese); blank or black fails.
    auto litIn = [&](float cy, glm::vec3 want) {
        int lit = 0;
        for (float x = 120; x < 960; x += 3)
            for (float y = cy - 40; y < cy + 40; y += 3) lit += near(at(x, y), want) ? 1 : 0;
        return lit;
    };
    EXPECT_GT(litIn(h / 2, {1, 1, 1}), 40) << "Latin text";
    EXPECT_GT(litIn(h / 2 - 200, {1, 0.85f, 0.2f}), 40) << "Chinese text";
}

}  // namespace
}  // namespace engine::testing_ui
