/*
 * Checks how DrawList2D turns quads, triangles and text into shared vertex and index buffers plus
 * a run of draw commands. Neighbouring shapes with equal state join one command, except mask
 * pushes and pops. Coordinates have y pointing up, so a new text line moves the pen down in y.
 * Only the recorded lists are examined, with no window or back end involved.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawList2D, BatchesWhileTheStateHoldsAndSplitsWhenItChanges) {
    DrawList2D list;
    const Texture white(1, 1);
    DrawList2D::State plain;
    DrawList2D::State textured{.texture = &white};
    DrawList2D::State clipped{.texture = &white, .clip = PixelRect{0, 0, 10, 10}};
    list.AddQuad(plain, {0, 0}, {10, 10}, glm::vec4(1));
    list.AddQuad(plain, {10, 0}, {20, 10}, glm::vec4(1));
    list.AddQuad(textured, {0, 0}, {5, 5}, glm::vec4(1));
    list.AddQuad(clipped, {0, 0}, {5, 5}, glm::vec4(1));
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    // Two quads of six indices fill the first command, so the second starts at 12.
    EXPECT_EQ(list.Commands()[1].firstIndex, 12u);
    EXPECT_EQ(list.Vertices().size(), 16u);
    EXPECT_EQ(list.Commands()[2].clip, (PixelRect{0, 0, 10, 10}));
}

// The two pushes have identical state, so only a rule special to masks keeps them as two commands
// and brings the total to four.
TEST(DrawList2D, MaskPushesAndPopsNeverMergeWithNeighbours) {
    DrawList2D list;
    DrawList2D::State push{.stencil = StencilMode::PushMask, .writeColor = false};
    DrawList2D::State inside{.stencil = StencilMode::Inside, .stencilLevel = 1};
    DrawList2D::State pop{.stencil = StencilMode::PopMask, .stencilLevel = 1, .writeColor = false};
    list.AddQuad(push, {0, 0}, {10, 10}, glm::vec4(1));
    list.AddQuad(push, {0, 0}, {10, 10}, glm::vec4(1));
    list.AddQuad(inside, {0, 0}, {20, 20}, glm::vec4(1));
    list.AddQuad(pop, {0, 0}, {10, 10}, glm::vec4(1));
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_FALSE(list.Commands()[0].writeColor);
    EXPECT_EQ(list.Commands()[2].stencilLevel, 1);
}

TEST(DrawList2D, TrianglesWithOutOfRangeIndicesAreDropped) {
    DrawList2D list;
    const Vertex2D fan[3] = {{{0, 0}}, {{1, 0}}, {{0, 1}}};
    // The second triangle names vertex 9 of 3, and the trailing 1 starts a triangle it cannot
    // finish, so of seven indices only the first three survive.
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 9, 1};
    list.AddTriangles({}, fan, indices);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].indexCount, 3u);
    list.AddTriangles({}, {}, indices);  // nothing to draw
    EXPECT_EQ(list.Indices().size(), 3u);
}

TEST(DrawList2D, TextPlacesOneQuadPerVisibleGlyphAlongThePen) {
    Font& font = *Font::Default();
    DrawList2D list;
    // The last three bytes are one UTF-8 character, U+4E2D.
    const glm::vec2 end = list.AddText({}, font, "A B\xE4\xB8\xAD", {100, 500}, 24, glm::vec4(1));
    EXPECT_EQ(list.Vertices().size(), 3u * 4u);  // A, B and the CJK glyph; the space draws nothing
    EXPECT_NEAR(end.x - 100.0f, font.MeasureText("A B\xE4\xB8\xAD", 24).x, 1e-3f);
    // This holds while these glyphs sit on the shared font's first atlas page.
    for (const DrawCommand2D& c : list.Commands()) EXPECT_EQ(c.texture, font.Pages()[0].get());
    // Glyph quads sit around the baseline: the A's bottom is on it.
    EXPECT_NEAR(list.Vertices()[0].position.y, 500.0f, 1.0f);
    DrawList2D lines;
    const glm::vec2 second = lines.AddText({}, font, "a\nb", {0, 100}, 24, glm::vec4(1));
    EXPECT_NEAR(second.y, 100.0f - font.Metrics(24).lineHeight, 1e-3f);
}

}  // namespace
}  // namespace engine
