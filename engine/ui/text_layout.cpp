/*
 * Turns a UTF-8 string into positioned glyphs, lines and per-character cursors. ParseRichText
 * first resolves tags into a flat list of styled characters, and the later steps address text by
 * index into that list. LayoutText then breaks the list into spans, measures each as a line,
 * decides how many lines are shown, and places them from the top down. MeasurePreferred reuses the
 * same path with wrapping and truncation turned off and keeps only the size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/detail/json_read.h"

namespace engine {

namespace {

// Characters in these ranges allow a line break next to them without a space. U+3000 falls in the
// first range and also counts as a space below.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// The newline is left out because the line breaker handles it separately. A no-break space is not
// listed either, so it offers no place to wrap.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Lower-cased ASCII copy of the code points, for tag names.
std::string Ascii(const std::u32string& s, std::size_t from, std::size_t to) {
    // One output character per code point; anything beyond ASCII becomes '?', which matches no tag
    // name.
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = s[i];
        out.push_back(c < 128 ? static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c) : '?');
    }
    return out;
}

// A newline takes no width, which also keeps it from being emitted as a glyph later.
float Advance(Font& font, const StyledChar& c) {
    if (c.codepoint == U'\n') return 0.0f;
    return font.Glyph(c.codepoint, std::clamp(c.size, 1, 256)).advance;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, const TextSettings& settings) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // Stacks of open tags. The bottom entry comes from the settings and is never popped, so back()
    // is always valid. At font size 28, "<size=40>A</size>B" gives A size 40 and B size 28.
    std::vector<int> sizes{settings.fontSize};
    std::vector<glm::vec4> colors{settings.color};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (settings.richText && text[i] == U'<') {
            const std::size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                const std::string tag = Ascii(text, i + 1, close);
                bool consumed = false;
                if (tag.rfind("size=", 0) == 0) {
                    int n = 0;
                    auto [p, ec] = std::from_chars(tag.data() + 5, tag.data() + tag.size(), n);
                    // The whole value must be a positive number: "size=12px", "size=0" or a number
                    // too large for int leaves the tag as literal text. Valid sizes above 256 are
                    // capped.
                    if (ec == std::errc() && p == tag.data() + tag.size() && n > 0) {
                        sizes.push_back(std::min(n, 256));
                        consumed = true;
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    glm::vec4 c;
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (detail::ParseHexColor(value, c)) {
                        colors.push_back(c);
                        consumed = true;
                    }
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                    consumed = true;
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                    consumed = true;
                }
                // An unrecognised tag only emits its '<', and scanning resumes at the next
                // character. In "<b<size=40>" the text "<b" therefore stays literal and the size
                // tag inside still works.
                if (consumed) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that "\r\n" ends a line just like a lone '\n'.
        if (text[i] == U'\r') continue;
        out.push_back({text[i], sizes.back(), colors.back()});
    }
    return out;
}

TextLayout LayoutText(Font& font, std::string_view utf8, const TextSettings& settings, const UiRect& rect) {
    TextLayout layout;
    layout.chars = ParseRichText(utf8, settings);
    const auto& chars = layout.chars;
    const int n = static_cast<int>(chars.size());
    const float maxWidth = rect.Width();
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0.0f;
    std::vector<float> advances(n);
    for (int i = 0; i < n; ++i) advances[i] = Advance(font, chars[i]);

    // Break into lines: at '\n', and when wrapping at the last space or CJK boundary that fits.
    struct Span {
        int first, count;
    };
    std::vector<Span> spans;
    int start = 0;
    // The bound includes n so that empty text still produces one empty line with a height.
    while (start <= n) {
        float width = 0.0f;
        int lastBreak = -1;  // index where the next line may start
        int i = start;
        bool hardBreak = false;
        for (; i < n; ++i) {
            const char32_t c = chars[i].codepoint;
            if (c == U'\n') {
                hardBreak = true;
                break;
            }
            // Spaces never trigger a wrap, they hang past the edge. The i > start test keeps at
            // least one character on each line, so the loop advances even when the rectangle is
            // narrower than a glyph. The 0.01 absorbs rounding.
            if (wrap && !IsSpace(c) && width + advances[i] > maxWidth + 0.01f && i > start) {
                break;
            }
            if (IsSpace(c)) lastBreak = i + 1;
            if (IsCjk(c) && i > start) lastBreak = std::max(lastBreak, i);
            width += advances[i];
            if (IsCjk(c)) lastBreak = i + 1;
        }
        if (hardBreak) {
            spans.push_back({start, i - start + 1});  // the '\n' belongs to the line it ends
            start = i + 1;
            // Text that ends in '\n' gets an empty last line: "a\n" gives the spans {0, 2} and {2,
            // 0}.
            if (start == n) {
                spans.push_back({n, 0});
                break;
            }
            continue;
        }
        if (i >= n) {
            spans.push_back({start, n - start});
            break;
        }
        // Falls back to splitting inside the word when the line offers no break. With advances of
        // 10 and a width of 50, "aaa bbb" overflows at index 5, but the break after the space is
        // 4, so the whole of "bbb" moves down.
        int next = lastBreak > start ? lastBreak : i;
        spans.push_back({start, next - start});
        while (next < n && chars[next].codepoint == U' ') {
            ++spans.back().count;  // spaces at a wrap hang past the edge instead of starting the next line
            ++next;
        }
        start = next;
    }

    // Measure lines.
    float total = 0.0f;
    std::vector<TextLine> lines;
    for (const Span& s : spans) {
        TextLine line;
        line.firstChar = s.first;
        line.charCount = s.count;
        // An empty line takes its height from the base font size. Other lines start from 0, so one
        // made only of small text is really lower.
        int maxSize = s.count > 0 ? 0 : settings.fontSize;
        float w = 0.0f, visible = 0.0f;
        for (int k = s.first; k < s.first + s.count; ++k) {
            maxSize = std::max(maxSize, chars[k].size);
            w += advances[k];
            // Width up to the last non-blank character, so trailing spaces do not shift centred or
            // right-aligned lines.
            if (!IsSpace(chars[k].codepoint) && chars[k].codepoint != U'\n') visible = w;
        }
        const FontMetrics m = font.Metrics(std::clamp(maxSize, 1, 256));
        line.width = visible;
        line.height = m.lineHeight * settings.lineSpacing;
        line.baseline = m.ascender;  // from the line's top, fixed below
        total += line.height;
        layout.size.x = std::max(layout.size.x, visible);
        lines.push_back(line);
    }
    layout.size.y = total;

    // Vertical truncation keeps whole lines that fit (always the first, so a tight box still reads).
    int shown = static_cast<int>(lines.size());
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            h += lines[k].height;
            if (k > 0 && h > rect.Height() + 0.01f) {
                shown = k;
                break;
            }
        }
    }
    // Alignment uses only the shown lines, so a truncated block is still centred or bottom-aligned
    // as a whole.
    float shownHeight = 0.0f;
    for (int k = 0; k < shown; ++k) shownHeight += lines[k].height;

    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int col = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.max.y;
    if (row == 1) top = rect.Center().y + shownHeight * 0.5f;
    if (row == 2) top = rect.min.y + shownHeight;

    layout.cursors.assign(n, glm::vec2(rect.min.x, top));
    // Runs over the dropped lines too, so each character gets a cursor below the shown block,
    // while glyphs and shownChars stop at the last shown line.
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        TextLine& line = lines[k];
        float x = rect.min.x;
        if (col == 1) x = rect.Center().x - line.width * 0.5f;
        if (col == 2) x = rect.max.x - line.width;
        line.top = top;
        // Until here the field held the ascender, a distance from the line's top; now it becomes a
        // y position.
        line.baseline = top - line.baseline;
        for (int c = line.firstChar; c < line.firstChar + line.charCount; ++c) {
            layout.cursors[c] = {x, top};
            if (k < shown && advances[c] > 0.0f && !IsSpace(chars[c].codepoint)) {
                layout.glyphs.push_back(
                    {chars[c].codepoint, chars[c].size, chars[c].color, {x, line.baseline}});
            }
            x += advances[c];
        }
        top -= line.height;
        if (k < shown) layout.shownChars += line.charCount;
    }
    lines.resize(shown);
    layout.lines = std::move(lines);
    return layout;
}

// With both modes set to Overflow the size no longer depends on the rectangle, so an empty one is
// enough and the positions computed from it are discarded.
glm::vec2 MeasurePreferred(Font& font, std::string_view utf8, const TextSettings& settings) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(font, utf8, s, UiRect{}).size;
}

}  // namespace engine
