// engine/render/font.h: fonts through FreeType with a growing glyph atlas, UTF-8 decoding and text metrics.
// Pixel sizes are the em size in pixels; y grows upward from the baseline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

struct GlyphInfo {
    char32_t codepoint = 0;
    float advance = 0.0f;     // pen step to the next glyph, pixels
    glm::vec2 bearing{0.0f};  // from the pen on the baseline to the bitmap's left and top edge
    glm::vec2 size{0.0f};     // bitmap width and height, pixels (0 for blanks)
    glm::vec2 uvMin{0.0f};    // bottom-left corner in the atlas page
    glm::vec2 uvMax{0.0f};    // top-right corner
    int page = -1;            // atlas page; -1 when there is nothing to draw
    bool missing = false;     // no face has it: drawn as the font's missing-glyph box
};

struct FontMetrics {
    float ascender = 0.0f;    // above the baseline, pixels
    float descender = 0.0f;   // below the baseline, negative
    float lineHeight = 0.0f;  // baseline to baseline
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The system's CJK-capable font through fontconfig ("WenQuanYi Micro Hei", else "Noto Sans CJK SC"), with
    // "DejaVu Sans" for what it lacks. Loaded once. Never null: with no font at all, glyphs are empty boxes.
    [[nodiscard]] static std::shared_ptr<Font> Default();
    // nullptr (with a warning) when the file or bytes are not a font FreeType reads.
    [[nodiscard]] static std::shared_ptr<Font> LoadFile(const std::filesystem::path& path, int faceIndex = 0);
    [[nodiscard]] static std::shared_ptr<Font> LoadMemory(std::vector<std::uint8_t> bytes, std::string name,
                                                          int faceIndex = 0);
    // Looks a family up through fontconfig; empty when no installed font has that family.
    [[nodiscard]] static std::filesystem::path FindSystemFont(std::string_view family,
                                                              int* faceIndex = nullptr);

    // Glyphs this font lacks are taken from the fallback (its atlas pages are this font's too).
    bool AddFallbackFile(const std::filesystem::path& path, int faceIndex = 0);
    [[nodiscard]] const std::string& FamilyName() const;
    [[nodiscard]] int FaceCount() const;

    // The glyph at a pixel size (1..256), rendered into the atlas on first use. The reference stays valid
    // for the font's life.
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
    [[nodiscard]] FontMetrics Metrics(int pixelSize) const;
    // Width of the widest line and height of all lines ('\n' breaks lines), pixels.
    glm::vec2 MeasureText(std::string_view utf8, int pixelSize);

    // Atlas pages (Alpha8). New pages are added as glyphs fill them; old pages never move.
    [[nodiscard]] const std::vector<std::shared_ptr<Texture>>& Pages() const;
    static constexpr int kPageSize = 1024;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points; each malformed byte becomes U+FFFD, so bad text shows as boxes instead of vanishing.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
