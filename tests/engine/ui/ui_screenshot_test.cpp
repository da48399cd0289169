// Windowed: a test panel drawn by the GL back end, checked by the colours of its regions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace engine::testing_ui {
namespace {

using UiScreenshot = UiFixture;

TEST_F(UiScreenshot, TestPanelShowsImageBarLatinAndChineseTextAndAButton) {
    auto window = testing_support::OpenScreenshotWindow("ui screenshot");
    // Without a window the test ends here with nothing checked and does not fail.
    if (window == nullptr) return;
    // The back end refers to the window and is declared after it, so it is destroyed first.
    GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const ScreenInfo screen = backend.Screen();
    // The size comes from the back end rather than from a constant, so the canvas is scaled to the
    // picture that is really drawn.
    Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    GameObject& canvas = MakeCanvas("canvas");
    // Anchors at opposite corners with zero size stretch the rectangle over the whole canvas.
    const RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Made first so that the later siblings are drawn over it.
    MakeImage("background", canvas, full, {0.12f, 0.14f, 0.2f, 1});
    // A red block at the top, a green bar filled halfway, a blue button at the bottom.
    MakeImage("block", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 300}},
              {0.9f, 0.1f, 0.1f, 1});
    // The bar is 800 wide around x = 540, from 140 to 940. Filled halfway from the left it ends at
    // 540, so the samples at 240 and 840 fall well inside each half.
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
    // A colour unlike the other line's white, so that neither line of text can pass for the other.
    chinese.SetColor({1, 0.85f, 0.2f, 1});
    UiImage& buttonImage = MakeImage(
        "button", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 150}, {500, 160}}, {0.2f, 0.4f, 0.95f, 1});
    buttonImage.GetGameObject().AddComponent<Button>();

    const std::optional<Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    // Kept before the colour checks, so the picture is there to look at when one of them fails.
    testing_support::KeepScreenshot(*shot, "ui_panel.png");

    const testing_support::ReferencePixels at(*shot, screen);
    const auto near = [](glm::u8vec4 c, glm::vec3 want) { return testing_support::NearColour(c, want); };
    // The canvas is always 1080 units wide, but its height depends on the window's shape.
    // Positions are therefore counted from the real height: the block spans h - 400 to h - 100,
    // with its middle at h - 250.
    const float h = at.height;
    EXPECT_TRUE(near(at(540, h - 250), {0.9f, 0.1f, 0.1f})) << "block";
    EXPECT_TRUE(near(at(540 - 300, h / 2 + 300), {0.1f, 0.8f, 0.2f})) << "filled half of the bar";
    // The unfilled part draws nothing, so the background's colour must show through.
    EXPECT_TRUE(near(at(540 + 300, h / 2 + 300), {0.12f, 0.14f, 0.2f})) << "empty half of the bar";
    EXPECT_TRUE(near(at(540, 150), {0.2f, 0.4f, 0.95f})) << "button";
    EXPECT_TRUE(near(at(30, 30), {0.12f, 0.14f, 0.2f})) << "background";

    // Text: some pixels in each line's box are lit (white, or yellow for Chinese); blank or black fails.
    auto litIn = [&](float cy, glm::vec3 want) {
        int lit = 0;
        // Every third unit is sampled: 280 columns by 27 rows, 7560 points, of which more than 40
        // must match. The low bar allows for thin strokes and blended edges.
        for (float x = 120; x < 960; x += 3)
            for (float y = cy - 40; y < cy + 40; y += 3) lit += near(at(x, y), want) ? 1 : 0;
        return lit;
    };
    EXPECT_GT(litIn(h / 2, {1, 1, 1}), 40) << "Latin text";
    // The row's centre repeats the label's offset of -200, so moving the label means changing this
    // as well.
    EXPECT_GT(litIn(h / 2 - 200, {1, 0.85f, 0.2f}), 40) << "Chinese text";
}

}  // namespace
}  // namespace engine::testing_ui
