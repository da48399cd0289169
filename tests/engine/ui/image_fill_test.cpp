// Image geometry: filled (bar and radial) and sliced meshes cover the right part of the rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Sums the absolute area of each index triple, so winding does not matter but overlapping
// triangles count twice. A 200 x 100 quad gives two triangles of 10000 each, 20000 in all. The i +
// 2 bound keeps an empty or incomplete index list from being read past its end.
float Area(const UiMesh& m) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec2 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
                        p2 = m.vertices[m.indices[i + 2]].position;
        a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
}

// Averages the triangle centres weighted by area, so the way a shape is cut into triangles does
// not shift the result. A mesh with no area returns the origin instead of dividing by zero.
glm::vec2 Centroid(const UiMesh& m) {
    glm::vec2 sum(0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec2 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
                        p2 = m.vertices[m.indices[i + 2]].position;
        const float a = std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        sum += (p0 + p1 + p2) / 3.0f * a;
        total += a;
    }
    return total > 0 ? sum / total : glm::vec2(0.0f);
}

using ImageFill = UiFixture;

TEST_F(ImageFill, FilledMeshesCoverTheFillAmountFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 centroidSign;  // which side of the centre the filled part lies on (0: centred)
    };
    // Y points up. A horizontal fill of 0.25 from origin 0 covers x -100 to -50, so its centroid
    // is at x -75. A Radial360 quarter from origin 0 starts at the bottom: clockwise it fills the
    // lower left, counter-clockwise the lower right.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-1, 0}}, {FillMethod::Horizontal, 1, true, 0.25f, {1, 0}},
        {FillMethod::Vertical, 1, true, 0.5f, {0, 1}},     {FillMethod::Radial360, 0, true, 0.25f, {-1, -1}},
        {FillMethod::Radial360, 0, false, 0.25f, {1, -1}}, {FillMethod::Radial360, 2, true, 0.5f, {1, 0}},
        {FillMethod::Radial360, 0, true, 0.75f, {0, 0}},   {FillMethod::Radial90, 0, true, 0.5f, {-1, 1}},
        {FillMethod::Radial180, 0, true, 0.5f, {-1, 0}},   {FillMethod::Radial360, 0, true, 1.0f, {0, 0}},
    };
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    UiImage& img = MakeImage("bar", canvas, {.size = {200, 100}});
    img.SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " cw "
                                        << c.clockwise << " amount " << c.amount);
        // One image serves all cases, so each case sets all four fill values and nothing carries
        // over from the one before.
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillClockwise(c.clockwise);
        img.SetFillAmount(c.amount);
        const UiMesh& mesh = img.Mesh({1.0f});
        const bool radial = c.method != FillMethod::Horizontal && c.method != FillMethod::Vertical;
        // Radial fills sweep angles, so their area matches the amount only for a square; here check the
        // side the fill lies on, and the area for bars and whole sweeps.
        if ((!radial || c.amount == 1.0f || c.amount == 0.5f) && c.method != FillMethod::Radial90) {
            // A bar of 0.25 must cover 5000 of the 20000. Half sweeps fit too, since they split
            // the rectangle along a line of symmetry; Radial90 is left out because a 45 degree ray
            // from the corner of a 2:1 rectangle need not halve it.
            EXPECT_NEAR(Area(mesh), 200 * 100 * c.amount, 0.5f);
        }
        const glm::vec2 centre = Centroid(mesh);
        // A sign of 0 enters neither branch, so that axis goes unchecked.
        for (int k = 0; k < 2; ++k) {
            if (c.centroidSign[k] > 0) {
                EXPECT_GT(centre[k], 1.0f) << k;
            } else if (c.centroidSign[k] < 0) {
                EXPECT_LT(centre[k], -1.0f) << k;
            }
        }
    }
    img.SetFillAmount(0.0f);
    EXPECT_TRUE(img.Mesh({1.0f}).IsEmpty());
    img.SetFillAmount(std::nanf(""));  // bad input reads as empty, never as garbage geometry
    EXPECT_EQ(img.FillAmount(), 0.0f);
    img.SetFillAmount(3.0f);
    EXPECT_EQ(img.FillAmount(), 1.0f);
}

// On a square the 45 degree ray from one corner meets the opposite corner, so here the area can be
// checked for the method left out of the table above: half of 100 x 100 is 5000.
TEST_F(ImageFill, RadialNinetyOnASquareCoversTheAmount) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    UiImage& img = MakeImage("dial", canvas, {.size = {100, 100}});
    img.SetType(ImageType::Filled);
    img.SetFillMethod(FillMethod::Radial90);
    img.SetFillAmount(0.5f);  // the diagonal halves the square
    EXPECT_NEAR(Area(img.Mesh({1.0f})), 5000.0f, 0.5f);
}

TEST_F(ImageFill, SlicedKeepsBordersAndShrinksThemInSmallRects) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    auto tex = std::make_shared<Texture>(30, 30);
    UiImage& img = MakeImage("frame", canvas, {.size = {300, 90}});
    // Borders of 10 on a 30 x 30 texture cut it into equal thirds, which is where the expected
    // corner uv of 1/3 comes from.
    img.SetSprite(Sprite::FromTexture(tex, "frame", {10, 10, 10, 10}));
    img.SetType(ImageType::Sliced);
    const UiMesh& mesh = img.Mesh({1.0f});
    // Three columns by three rows make nine quads of two triangles, or 54 indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(mesh), 300 * 90, 0.5f);
    bool hasCorner = false;  // a 10 x 10 corner piece with a third of the texture
    // Each quad has four vertices in a row, and the first and third are opposite corners, so their
    // difference is the quad's size.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 4) {
        const glm::vec2 size = mesh.vertices[i + 2].position - mesh.vertices[i].position;
        const glm::vec2 uv = mesh.vertices[i + 2].uv - mesh.vertices[i].uv;
        if (std::abs(size.x - 10) < 1e-3f && std::abs(size.y - 10) < 1e-3f &&
            std::abs(uv.x - 1.0f / 3) < 1e-3f) {
            hasCorner = true;
        }
    }
    EXPECT_TRUE(hasCorner);
    // Two borders of 10 need 20 units where only 10 remain. Unless they shrink, the corner pieces
    // overlap and the summed area exceeds 100.
    RectTransform::Require(img.GetGameObject()).SetSizeDelta({10, 10});  // smaller than both borders
    EXPECT_NEAR(Area(img.Mesh({1.0f})), 100, 0.01f);
}

TEST_F(ImageFill, NativeSizeAndPreserveAspectFollowTheSprite) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    UiImage& img = MakeImage("icon", canvas, {.size = {300, 300}});
    img.SetSprite(Sprite::FromTexture(std::make_shared<Texture>(64, 32)));
    img.SetPreserveAspect(true);
    // The sprite is 2:1, so inside 300 x 300 it keeps the full width and takes a height of 150.
    EXPECT_NEAR(Area(img.Mesh({1.0f})), 300 * 150, 0.5f);
    img.SetNativeSize();
    EXPECT_EQ(RectTransform::Require(img.GetGameObject()).SizeDelta(), glm::vec2(64, 32));
}

}  // namespace
}  // namespace engine::testing_ui
