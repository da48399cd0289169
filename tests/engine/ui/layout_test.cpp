// Rect transforms under the canvas scaler: where anchors and pivots put things on two screen sizes.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/vec_compare.h"

namespace engine::testing_ui {
namespace {

using Layout = UiFixture;

void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what) {
    testing_support::ExpectNear(a, b, 0.01f, what);
}

TEST_F(Layout, AnchorsAndPivotsLandOnTheSameScreenSpotsAtTwoScreenSizes) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;  // screen pixels per reference pixel
    };
    // The window (half the design size), and a wider phone matched by height.
    const Case cases[] = {{{540, 960}, 0.0f, 0.5f}, {{1440, 2160}, 1.0f, 2160.0f / 1920.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        World w;  // fresh objects each round
        Ui().SetScreen(c.screen);
        GameObject& canvas = MakeCanvas("Canvas", 0, c.match);
        // Top-left corner anchor, pivot top-left, 20 in and 30 down, 200 x 100.
        GameObject& corner = MakeRect("corner", canvas, {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}});
        // Centred, pivot at its centre, moved 100 right.
        GameObject& centre =
            MakeRect("centre", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {50, 50}});
        // Stretched along the bottom with 10 of margin each side, 80 tall.
        GameObject& bar = MakeRect("bar", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 80}});

        const float s = c.scale;
        const glm::vec2 size = c.screen / s;  // the canvas in reference pixels
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);
        auto [cMin, cMax] = ScreenBox(corner);
        ExpectNear(cMin, glm::vec2(20, size.y - 130) * s, "corner min");
        ExpectNear(cMax, glm::vec2(220, size.y - 30) * s, "corner max");
        auto [mMin, mMax] = ScreenBox(centre);
        ExpectNear((mMin + mMax) * 0.5f, c.screen * 0.5f + glm::vec2(100 * s, 0), "centre");
        auto [bMin, bMax] = ScreenBox(bar);
        ExpectNear(bMin, glm::vec2(10 * s, 0), "bar min");
        ExpectNear(bMax, glm::vec2((size.x - 10) * s, 80 * s), "bar max");
        EXPECT_NEAR(RectTransform::Require(bar).Rect().Width(), size.x - 20, 0.01f);
    }
}

TEST_F(Layout, OffsetsAndStretchFollowTheParentWhenTheScreenChanges) {
    Ui().SetScreen({540, 960});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("panel", canvas, {});
    RectTransform& rt = RectTransform::Require(panel);
    rt.Stretch();
    rt.SetOffsetMax({0, -50});  // lowered top edge, as the safe-area anchoring does
    ExpectNear(rt.OffsetMin(), {0, 0}, "offsetMin");
    Ui().Refresh();
    EXPECT_NEAR(rt.Rect().Height(), 1920 - 50, 0.01f);
    Ui().SetScreen({1080, 2400});  // a taller phone: same width, so the canvas grows to 2400
    Ui().Refresh();
    EXPECT_NEAR(rt.Rect().Height(), 2400 - 50, 0.01f);
    EXPECT_NEAR(rt.Rect().Width(), 1080, 0.01f);
}

TEST_F(Layout, AnchoredPositionFollowsTweensOfTheLocalPosition) {
    Ui().SetScreen({540, 960});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = MakeRect("moved", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {10, 10}});
    RectTransform& rt = RectTransform::Require(go);
    Ui().Refresh();
    const glm::vec3 p = go.GetTransform().LocalPosition();
    go.GetTransform().SetLocalPosition(p + glm::vec3(5, 7, 0));  // what a move tween does
    ExpectNear(rt.AnchoredPosition(), {15, 17}, "after a move");
    Ui().Refresh();
    ExpectNear(rt.AnchoredPosition(), {15, 17}, "kept through layout");
}

TEST_F(Layout, TopSafeInsetIsTheUnsafeBandDividedByTheScaleFactor) {
    // A 1080 x 2340 phone with a 90-pixel notch at the top and 30 pixels at the bottom.
    Ui().SetScreen({1080, 2340}, UiRect{{0, 30}, {1080, 2250}});
    GameObject& canvas = MakeCanvas("Canvas", 0, 1.0f);  // matched by height: scale 2340 / 1920
    const Canvas& c = *canvas.GetComponent<Canvas>();
    EXPECT_NEAR(Ui().TopSafeInset(c), 90.0f / (2340.0f / 1920.0f), 1e-3f);
    EXPECT_NEAR(Ui().BottomSafeInset(c), 30.0f / (2340.0f / 1920.0f), 1e-3f);
}

TEST_F(Layout, GroupsPlaceChildrenAndFittersSizeTheContent) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& row = MakeRect("row", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10}});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.padding = {5, 5, 4, 4};
    auto& fit = row.AddComponent<ContentSizeFitter>();
    fit.horizontalFit = FitMode::PreferredSize;
    fit.verticalFit = FitMode::PreferredSize;
    GameObject& a = MakeRect("a", row, {.size = {100, 40}});
    GameObject& b = MakeRect("b", row, {.size = {60, 80}});
    GameObject& hidden = MakeRect("hidden", row, {.size = {500, 500}});
    hidden.SetActive(false);
    Ui().Refresh();
    EXPECT_NEAR(RectTransform::Require(row).Rect().Width(), 5 + 100 + 10 + 60 + 5, 0.01f);
    EXPECT_NEAR(RectTransform::Require(row).Rect().Height(), 4 + 80 + 4, 0.01f);
    auto [aMin, aMax] = ScreenBox(a);
    auto [bMin, bMax] = ScreenBox(b);
    EXPECT_NEAR(aMin.x, 5, 0.01f);
    EXPECT_NEAR(bMin.x, 5 + 100 + 10, 0.01f);
    EXPECT_NEAR(aMax.y, 1920 - 4, 0.01f);  // upper-left alignment: tops line up under the padding

    GameObject& grid = MakeRect("grid", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 10}});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    grid.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) MakeRect("cell" + std::to_string(i), grid, {});
    Ui().Refresh();
    EXPECT_NEAR(RectTransform::Require(grid).Rect().Height(), 3 * 50 + 2 * 5, 0.01f);  // 3 per row, 3 rows
    // Cell 4 is row 1, column 1 from the top-left of a grid 160 tall standing on the screen's bottom edge.
    auto [c4Min, c4Max] = ScreenBox(grid.GetTransform().GetChild(4)->GetGameObject());
    EXPECT_NEAR(c4Min.x, 110, 0.01f);
    EXPECT_NEAR(c4Max.y, 160 - 55, 0.01f);
    EXPECT_NEAR(c4Min.y, 160 - 55 - 50, 0.01f);
}

}  // namespace
}  // namespace engine::testing_ui
