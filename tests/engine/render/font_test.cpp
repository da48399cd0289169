/*
 * Checks UTF-8 decoding, then glyph lookup, text measuring, atlas growth and loading in Font. A
 * code point and a pixel size give a GlyphInfo, and MeasureText sums the advances of those. Glyphs
 * enter the atlas pages as they are asked for, so the shared default font gathers them across
 * tests. Two of the tests need DejaVu Sans installed on the machine.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// A rejected byte yields one U+FFFD and decoding resumes at the next byte. In the truncated case
// E5 promises three bytes but only BC follows, so both become replacements. C0 AF would be an
// overlong slash, and ED A0 80 would be the surrogate U+D800.
TEST(DecodeUtf8, ReadsValidTextAndTurnsEachBadByteIntoAReplacement) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"chinese", "\xE5\xBC\x95\xE6\x93\x8E", U"\u5F15\u64CE"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"truncated", "a\xE5\xBC", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
    }
}

TEST(Font, DefaultFontHasLatinAndChineseGlyphsWithSaneMetrics) {
    const std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    ASSERT_GE(font->FaceCount(), 1);
    for (char32_t cp : {U'A', U'g', U'\u5F15', U'\u67E5'}) {
        const GlyphInfo& g = font->Glyph(cp, 32);
        EXPECT_FALSE(g.missing) << static_cast<std::uint32_t>(cp);
        EXPECT_GT(g.advance, 5.0f);
        EXPECT_GE(g.page, 0);
        EXPECT_GT(g.size.x, 0.0f);
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LT(g.uvMin.y, g.uvMax.y);
    }
    EXPECT_EQ(font->Glyph(U' ', 32).page, -1);  // blanks take room but draw nothing
    EXPECT_GT(font->Glyph(U' ', 32).advance, 0.0f);
    // bearing.y is the height of the glyph's top above the baseline, so a glyph taller than that
    // hangs below it.
    EXPECT_LT(font->Glyph(U'g', 32).bearing.y, font->Glyph(U'g', 32).size.y);  // descends below the baseline
    const FontMetrics m = font->Metrics(32);
    EXPECT_GT(m.ascender, 20.0f);
    EXPECT_LT(m.descender, 0.0f);
    // descender is negative, so this subtraction adds the two extents.
    EXPECT_GE(m.lineHeight, m.ascender - m.descender);
}

TEST(Font, MeasureTextAddsAdvancesAndStacksLines) {
    Font& font = *Font::Default();
    const glm::vec2 one = font.MeasureText("Hello", 20);
    EXPECT_NEAR(
        one.x,
        [&] {
            float w = 0;
            // A plain sum of advances means no kerning between pairs.
            for (char c : std::string("Hello")) w += font.Glyph(static_cast<char32_t>(c), 20).advance;
            return w;
        }(),
        1e-3f);
    EXPECT_FLOAT_EQ(one.y, font.Metrics(20).lineHeight);
    const glm::vec2 two = font.MeasureText("Hello\nHi", 20);
    EXPECT_FLOAT_EQ(two.x, one.x);  // the widest line
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_GT(font.MeasureText("Hello", 40).x, one.x * 1.8f);
    EXPECT_EQ(font.MeasureText("", 20), glm::vec2(0.0f));
}

TEST(Font, AtlasAddsPagesWithoutMovingGlyphsAlreadyPlaced) {
    const std::filesystem::path path = Font::FindSystemFont("DejaVu Sans");
    ASSERT_FALSE(path.empty());
    auto font = Font::LoadFile(path);  // a private font, so the shared one's atlas is untouched
    ASSERT_NE(font, nullptr);
    // Copied, not held by reference, so the later comparison is against the values from before the
    // atlas grew.
    const GlyphInfo first = font->Glyph(U'A', 200);
    for (char32_t c = U'B'; c <= U'z' && font->Pages().size() < 2; ++c) font->Glyph(c, 200);
    ASSERT_GE(font->Pages().size(), 2u);
    const GlyphInfo& again = font->Glyph(U'A', 200);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.uvMin, first.uvMin);
    EXPECT_EQ(font->Pages()[0]->Format(), TextureFormat::Alpha8);
}

TEST(Font, UnreadableFontBytesAreRefused) {
    LogCapture log;
    EXPECT_EQ(Font::LoadMemory({1, 2, 3, 4}, "bad.ttf"), nullptr);
    EXPECT_EQ(Font::LoadFile("/no/such/font.ttf"), nullptr);
    // One line for each failed load; the family lookup comes after the count, so it is not covered
    // by it.
    EXPECT_EQ(log.Count("render: "), 2);
    EXPECT_TRUE(Font::FindSystemFont("No Such Family Anywhere").empty());
}

TEST(Font, LoadsFromMemoryLikeABundleWould) {
    const std::filesystem::path path = Font::FindSystemFont("DejaVu Sans");
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto font = Font::LoadMemory(std::move(bytes), "dejavu");
    ASSERT_NE(font, nullptr);
    // The family comes from the font data, not from the name passed in above.
    EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
    EXPECT_FALSE(font->Glyph(U'Q', 16).missing);
    EXPECT_TRUE(font->Glyph(U'\u5F15', 16).missing);  // DejaVu has no CJK: drawn as its box
}

}  // namespace
}  // namespace engine
