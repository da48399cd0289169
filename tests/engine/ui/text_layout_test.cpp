// Text layout with the system font: wrapping, alignment, preferred width, rich-text tags and CJK glyphs.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// The framework builds a new fixture object for each test, so a test may change settings without
// affecting the next one. The font is only referred to here, not owned.
class TextLayoutTest : public ::testing::Test {
protected:
    Font& font = *Font::Default();
    TextSettings settings;
    // The box starts at the origin and y grows upward, so its top edge is at y = h; the alignment
    // test expects 200 there for a box 200 high.
    UiRect Box(float w, float h) const { return {{0, 0}, {w, h}}; }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidthAndOverflowKeepsOneLine) {
    settings.fontSize = 30;
    const float wordWidth = MeasurePreferred(font, "alpha", settings).x;
    const float lineWidth = MeasurePreferred(font, "alpha beta gamma", settings).x;
    ASSERT_GT(wordWidth, 0.0f);
    // Seven tenths of the full line leaves room for two words but not three: "alpha beta" is 10 of
    // the 16 characters, about 0.63 of the width. Measuring first keeps the test independent of
    // the font's real widths.
    const TextLayout wrapped = LayoutText(font, "alpha beta gamma", settings, Box(lineWidth * 0.7f, 500));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    for (const TextLine& l : wrapped.lines) EXPECT_LE(l.width, lineWidth * 0.7f + 0.01f);
    EXPECT_EQ(wrapped.glyphs.size(), 14u);  // letters only: spaces draw nothing

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(font, "alpha beta gamma", settings, Box(lineWidth * 0.7f, 500)).lines.size(), 1u);
    // A word wider than the box breaks inside itself rather than looping or vanishing.
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    // The box is exactly as wide as "alpha" and the text has no space to wrap at, so the only way
    // to fit is to split the word.
    EXPECT_GE(LayoutText(font, "alphabetagamma", settings, Box(wordWidth, 500)).lines.size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    settings.fontSize = 20;
    // Measured with the same settings as the layout below, so the expected left edges follow from
    // it: (300 - w) / 2 when centred and 300 - w when right-aligned.
    const float w = MeasurePreferred(font, "Hi", settings).x;
    struct Case {
        TextAnchor anchor;
        float x;  // expected left of the line
        // Both false means the line is centred vertically.
        bool top, bottom;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, true, false},
                          {TextAnchor::MiddleCenter, (300 - w) / 2, false, false},
                          {TextAnchor::LowerRight, 300 - w, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        settings.alignment = c.anchor;
        const TextLayout l = LayoutText(font, "Hi", settings, Box(300, 200));
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.cursors[0].x, c.x, 0.01f);
        // With y growing upward the bottom is the top minus the height. In a box 200 high, an
        // upper line has its top at 200, a lower one its bottom at 0, and a middle one averages
        // 100.
        const float top = l.lines[0].top, bottom = top - l.lines[0].height;
        if (c.top) {
            EXPECT_NEAR(top, 200, 0.01f);
        }
        if (c.bottom) {
            EXPECT_NEAR(bottom, 0, 0.01f);
        }
        if (!c.top && !c.bottom) {
            EXPECT_NEAR((top + bottom) / 2, 100, 0.01f);
        }
    }
}

TEST_F(TextLayoutTest, RichTagsSetSizeAndColourAndUnknownTagsStayLiteral) {
    settings.fontSize = 20;
    // The colour tag opens with a capital and closes without one, so tag names must match in
    // either case. Sizes run 20, 35, 20: the closing tag brings back the size from the settings.
    const auto chars = ParseRichText("a<size=35>b</size><Color=#FF0000>c</color><b>d", settings);
    ASSERT_EQ(chars.size(), 3u + 4u);  // a b c and the literal "<b>d"
    EXPECT_EQ(chars[0].size, 20);
    EXPECT_EQ(chars[1].size, 35);
    EXPECT_EQ(chars[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(chars[2].size, 20);
    EXPECT_EQ(chars[3].codepoint, U'<');
    // A stray closer or a bad value is text, not a crash.
    EXPECT_EQ(ParseRichText("</size><size=x>", settings).size(), 15u);
    // With rich text off even a valid tag is plain text: 9 characters of tag and the letter b make
    // 10.
    settings.richText = false;
    EXPECT_EQ(ParseRichText("<size=35>b", settings).size(), 10u);
}

TEST_F(TextLayoutTest, ChineseTextHasARealGlyphPerCharacterAndCursorsAdvance) {
    // At this size the narrow box at the end is 32 * 3 = 96 wide. With glyphs about as wide as the
    // font size, three fit on a line, so eight characters need at least 3 lines.
    settings.fontSize = 32;
    const TextLayout l = LayoutText(font, "你好，世界 OK", settings, Box(1000, 100));
    ASSERT_EQ(l.glyphs.size(), 7u);  // 5 CJK characters and "OK"; the space draws nothing
    for (const LaidGlyph& g : l.glyphs)
        EXPECT_FALSE(font.Glyph(g.codepoint, 32).missing) << std::hex << static_cast<unsigned>(g.codepoint);
    // The space has a cursor though it has no glyph, hence 8 cursors against 7 glyphs. Cursor and
    // glyph indices therefore drift apart after the first space.
    ASSERT_EQ(l.cursors.size(), 8u);
    for (std::size_t i = 1; i < l.cursors.size(); ++i) EXPECT_GT(l.cursors[i].x, l.cursors[i - 1].x);
    // CJK wraps between characters even without spaces.
    EXPECT_GE(LayoutText(font, "你好世界你好世界", settings, Box(32 * 3, 500)).lines.size(), 3u);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitButKeepsTheFirst) {
    settings.fontSize = 20;
    // Taken at the same size as the settings, so box heights can be given in lines: 2.5 lines hold
    // two whole ones, and 0.5 holds none, yet the first is kept.
    const float lh = font.Metrics(20).lineHeight;
    EXPECT_EQ(LayoutText(font, "a\nb\nc", settings, Box(100, lh * 2.5f)).lines.size(), 2u);
    EXPECT_EQ(LayoutText(font, "a\nb\nc", settings, Box(100, lh * 0.5f)).lines.size(), 1u);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(font, "a\nb\nc", settings, Box(100, lh * 0.5f)).lines.size(), 3u);
    // A trailing newline opens an empty last line, which counts.
    EXPECT_EQ(LayoutText(font, "a\n", settings, Box(100, 100)).lines.size(), 2u);
}

using TextComponent = UiFixture;

TEST_F(TextComponent, PreferredWidthIsInCanvasUnitsAndIndependentOfTheScreen) {
    float widths[2];
    // Both screens have the same shape, half and full reference size, so the scale is 540 / 1080 =
    // 0.5 and then 1. A width given in pixels would double between them.
    const glm::vec2 screens[2] = {{540, 960}, {1080, 1920}};
    for (int i = 0; i < 2; ++i) {
        World w;
        Ui().SetScreen(screens[i]);
        GameObject& canvas = MakeCanvas("canvas");
        Text& t = MakeRect("label", canvas, {.size = {400, 60}}).AddComponent<Text>();
        t.SetFontSize(40);
        t.SetText("Level 12");
        widths[i] = t.PreferredWidth();
        EXPECT_NEAR(t.PixelsPerUnit(), screens[i].x / 1080.0f, 1e-4f);
        EXPECT_NEAR(t.PreferredWidthOf("Level 12"), widths[i], 1e-4f);
    }
    // Eight characters must be wider than one font size. Without this check, two widths of zero
    // would pass the comparison below.
    EXPECT_GT(widths[0], 40.0f);
    EXPECT_FLOAT_EQ(widths[0], widths[1]);
}

}  // namespace
}  // namespace engine::testing_ui
