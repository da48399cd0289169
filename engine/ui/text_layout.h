// engine/ui/text_layout.h: lays text out in a rectangle: rich-text tags, wrapping, alignment, overflow,
// and the position of every character. Units are canvas units; y grows upward.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    int fontSize = 28;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
};

// One character of the text with its tags applied.
struct StyledChar {
    char32_t codepoint = 0;
    int size = 0;
    glm::vec4 color{1.0f};
};

struct LaidGlyph {
    char32_t codepoint = 0;
    int size = 0;
    glm::vec4 color{1.0f};
    glm::vec2 pen{0.0f};  // on the baseline, rectangle-local
};

struct TextLine {
    int firstChar = 0;  // index into the styled characters
    int charCount = 0;
    float width = 0.0f;
    float height = 0.0f;  // line height with spacing
    float top = 0.0f;     // rectangle-local y of the line's top
    float baseline = 0.0f;
};

struct TextLayout {
    std::vector<StyledChar> chars;   // the text with tags removed
    std::vector<glm::vec2> cursors;  // per character: top-left of its cell (rectangle-local)
    std::vector<LaidGlyph> glyphs;   // visible glyphs of the shown lines (no blanks)
    std::vector<TextLine> lines;     // shown lines
    glm::vec2 size{0.0f};            // widest line, height of all lines (before truncation)
    int shownChars = 0;              // characters on shown lines (truncation drops the rest)
};

// Splits rich text into styled characters. Understands <size=N>...</size> and <color=#RRGGBB[AA]>...</color>
// (tag names in any case); anything else, and unbalanced closers, stay as literal text.
[[nodiscard]] std::vector<StyledChar> ParseRichText(std::string_view utf8, const TextSettings& settings);

// Lays the text out in rect. A width of 0 with wrapping means no wrapping.
[[nodiscard]] TextLayout LayoutText(Font& font, std::string_view utf8, const TextSettings& settings,
                                    const UiRect& rect);
// Width of the widest line and the height of all lines with no wrapping (the preferred size).
[[nodiscard]] glm::vec2 MeasurePreferred(Font& font, std::string_view utf8, const TextSettings& settings);

}  // namespace engine
