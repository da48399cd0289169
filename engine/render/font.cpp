/*
 * Turns UTF-8 text into glyph images and sizes with FreeType, finding system fonts through
 * fontconfig. A font holds an ordered list of faces; Glyph takes the first face that has the code
 * point, renders it, packs it into an atlas page and caches the result, so later requests for the
 * same code point and size cost one lookup. MeasureText goes through the same cache, so measuring
 * also fills the atlas. Add fallback faces before asking for glyphs, because cached results,
 * missing ones included, are kept.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"

namespace engine {

// Malformed input does not stop decoding: each bad byte becomes U+FFFD and reading resumes at the
// next byte. C0 80, an overlong zero, therefore gives two of them.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            // min is the smallest value that needs this many bytes. For E2 82 AC, cp starts at
            // 0x02, becomes 0x82 and then 0x20AC, which is above 0x800 and so accepted.
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte is at i + extra, so a sequence cut off by the end of the text
        // fails before any read past it.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

struct Font::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::vector<std::vector<std::uint8_t>> memory;  // bytes FreeType reads from; must outlive the faces
    std::string family;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    int penX = 0;  // shelf packer on the last page
    int penY = 0;
    int shelfHeight = 0;

    // Faces are closed before their library. memory is a member, so it is freed after this body,
    // when no face reads from it any more.
    ~Impl() {
        for (FT_Face f : faces) FT_Done_Face(f);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    bool AddFace(const std::filesystem::path& path, int index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) return false;
        faces.push_back(face);
        if (family.empty() && face->family_name != nullptr) family = face->family_name;
        return true;
    }
    bool AddMemoryFace(std::vector<std::uint8_t> bytes, int index) {
        // Growing memory moves the inner vectors but not their heap buffers, so the pointers that
        // earlier faces hold stay good.
        memory.push_back(std::move(bytes));
        const std::vector<std::uint8_t>& b = memory.back();
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, b.data(), static_cast<FT_Long>(b.size()), index, &face) != 0) {
            memory.pop_back();
            return false;
        }
        faces.push_back(face);
        if (family.empty() && face->family_name != nullptr) family = face->family_name;
        return true;
    }

    // Reserves a w x h block with a pixel of padding; adds a page when the last one is full.
    glm::ivec2 Pack(int w, int h, int& page) {
        // Blocks fill a shelf from left to right. A first 10 x 12 block lands at (1, 1) and moves
        // penX to 12; if it is the tallest, the next shelf starts at y = 1 + 12 + 1 = 14. The gap
        // keeps filtered samples off neighbouring glyphs.
        if (pages.empty() || penX + w + 1 > kPageSize) {
            penX = 1;
            penY += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (pages.empty() || penY + h + 1 > kPageSize) {
            pages.push_back(std::make_shared<Texture>(kPageSize, kPageSize, TextureFormat::Alpha8,
                                                      family + " atlas " + std::to_string(pages.size())));
            penX = 1;
            penY = 1;
            shelfHeight = 0;
        }
        page = static_cast<int>(pages.size()) - 1;
        const glm::ivec2 at(penX, penY);
        penX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
        return at;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::filesystem::path Font::FindSystemFont(std::string_view family, int* faceIndex) {
    if (FcInit() == FcFalse) return {};
    // We keep no fontconfig objects past this call, so its caches can go at exit (leak checks stay quiet).
    static const bool releaseAtExit = [] { return std::atexit([] { FcFini(); }) == 0; }();
    (void)releaseAtExit;
    const std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (pattern == nullptr) return {};
    // Both substitutions have to run before FcFontMatch, which expects a pattern they have filled
    // in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};
    std::filesystem::path path;
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    // fontconfig always answers with its best guess; only take it when the family really is the one asked
    // for.
    bool sameFamily = false;
    // A font may carry several family names, such as localised ones, so each is compared; the
    // match is exact and case-sensitive.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i) {
        if (std::string_view(reinterpret_cast<const char*>(found)) == family) sameFamily = true;
    }
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        path = reinterpret_cast<const char*>(file);
        // A font collection holds several faces in one file; index says which one to open, and 0
        // stands when fontconfig gives none. *faceIndex is written only when a path is found.
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (faceIndex != nullptr) *faceIndex = index;
    }
    FcPatternDestroy(match);
    return path;
}

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& path, int faceIndex) {
    auto impl = std::make_unique<Impl>();
    // The library must start before a face can be opened; on failure impl's destructor releases
    // whatever was made.
    if (FT_Init_FreeType(&impl->library) != 0 || !impl->AddFace(path, faceIndex)) {
        Log::Warn("render: cannot load font '{}' (face {})", path.string(), faceIndex);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::LoadMemory(std::vector<std::uint8_t> bytes, std::string name, int faceIndex) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0 || !impl->AddMemoryFace(std::move(bytes), faceIndex)) {
        Log::Warn("render: font '{}' is not a font FreeType can read", name);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

// Made once, shared, and never null. The first CJK family that loads becomes the primary face with
// DejaVu Sans as its fallback; when none loads, DejaVu Sans is tried as the primary.
std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> primary;
        for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans CJK"}) {
            int index = 0;
            const std::filesystem::path path = FindSystemFont(family, &index);
            if (!path.empty() && (primary = LoadFile(path, index)) != nullptr) break;
        }
        int index = 0;
        const std::filesystem::path dejavu = FindSystemFont("DejaVu Sans", &index);
        if (primary == nullptr) {
            Log::Warn("render: no CJK font found; Chinese text will show as boxes");
            if (!dejavu.empty()) primary = LoadFile(dejavu, index);
        } else if (!dejavu.empty()) {
            primary->AddFallbackFile(dejavu, index);
        }
        if (primary == nullptr) {
            Log::Error("render: no usable font at all; text draws as nothing");
            // A font with no faces still works for layout: Glyph and Metrics then use sizes
            // derived from pixelSize.
            auto impl = std::make_unique<Impl>();
            FT_Init_FreeType(&impl->library);
            primary = std::shared_ptr<Font>(new Font(std::move(impl)));
        }
        Log::Info("render: default font '{}' ({} faces)", primary->FamilyName(), primary->FaceCount());
        return primary;
    }();
    return font;
}

bool Font::AddFallbackFile(const std::filesystem::path& path, int faceIndex) {
    if (!impl_->AddFace(path, faceIndex)) {
        Log::Warn("render: cannot load fallback font '{}'", path.string());
        return false;
    }
    return true;
}

const std::string& Font::FamilyName() const {
    return impl_->family;
}
int Font::FaceCount() const {
    return static_cast<int>(impl_->faces.size());
}
const std::vector<std::shared_ptr<Texture>>& Font::Pages() const {
    return impl_->pages;
}

const GlyphInfo& Font::Glyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The clamp keeps the size within the key's low 9 bits, which hold up to 511, so keys cannot
    // collide. 'A' (65) at size 32 gives 65 * 512 + 32 = 33312.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(codepoint) << 9) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

    GlyphInfo info;
    info.codepoint = codepoint;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    // FT_Get_Char_Index returns 0 when a face lacks the character, so index is still 0 if no face
    // has it.
    for (FT_Face f : impl_->faces) {
        if ((index = FT_Get_Char_Index(f, codepoint)) != 0) {
            face = f;
            break;
        }
    }
    if (face == nullptr && !impl_->faces.empty()) {
        face = impl_->faces.front();  // index 0: the face's own missing-glyph box
        info.missing = codepoint != '\n' && codepoint != '\r';
    }
    if (codepoint == '\n' || codepoint == '\r') face = nullptr;  // line breaks take no room
    // All sizes share one face object, so the size is set again before each load.
    if (face != nullptr && FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType gives advances in 1/64 pixel: 640 means 10 pixels.
        info.advance = static_cast<float>(slot->advance.x) / 64.0f;
        info.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        const int w = static_cast<int>(bm.width);
        const int h = static_cast<int>(bm.rows);
        // A space has an empty bitmap but a real advance, so it skips the atlas and keeps its
        // width. Oversized glyphs skip it too, since Pack needs room for padding around the block.
        if (w > 0 && h > 0 && w < kPageSize - 2 && h < kPageSize - 2 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int page = 0;
            const glm::ivec2 at = impl_->Pack(w, h, page);
            // FreeType rows run top down; the atlas keeps GL's bottom-up rows.
            std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * h);
            for (int r = 0; r < h; ++r) {
                // Rows are pitch bytes apart, which may exceed w, so they are copied one at a
                // time: for h = 3, row 0 lands in row 2.
                std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, w,
                            &flipped[(h - 1 - r) * w]);
            }
            impl_->pages[page]->WriteRegion(at.x, at.y, w, h, flipped);
            info.page = page;
            info.size = {static_cast<float>(w), static_cast<float>(h)};
            info.uvMin = glm::vec2(at) / static_cast<float>(kPageSize);
            info.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kPageSize);
        }
    } else if (codepoint != '\n' && codepoint != '\r') {
        info.advance = pixelSize * 0.5f;  // no font: keep layout moving
        info.missing = true;
    }
    return impl_->glyphs.emplace(key, info).first->second;
}

FontMetrics Font::Metrics(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, 256);
    FontMetrics m;
    if (impl_->faces.empty()) {
        m.ascender = pixelSize * 0.8f;
        m.descender = -pixelSize * 0.2f;
        m.lineHeight = pixelSize * 1.2f;
        return m;
    }
    // Only the first face counts, so fallback glyphs do not change the line spacing.
    const FT_Face f = impl_->faces.front();
    // Converts design units to pixels: an ascender of 1900 in a 2048-unit em at 32 pixels gives
    // about 29.7.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(f->units_per_EM);
    m.ascender = f->ascender * scale;
    m.descender = f->descender * scale;
    // descender is normally negative, so the difference is the full extent; taking the larger
    // value keeps neighbouring lines from overlapping.
    m.lineHeight = std::max(f->height * scale, m.ascender - m.descender);
    return m;
}

// Adds up the same advances AddText moves its pen by. A trailing '\n' still counts as a line,
// while empty text has zero height.
glm::vec2 Font::MeasureText(std::string_view utf8, int pixelSize) {
    const std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return {0.0f, 0.0f};
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (char32_t c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += Glyph(c, pixelSize).advance;
    }
    widest = std::max(widest, line);
    return {widest, lines * Metrics(pixelSize).lineHeight};
}

}  // namespace engine
