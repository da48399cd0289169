/*
 * Keeps a string with its style and turns it into one textured quad per visible glyph. Setters
 * store a value and go through Changed, which marks both the cached layout and the mesh as stale.
 * Layout rebuilds the cache on demand and BuildMesh reads it, whereas the preferred-size queries
 * run a separate layout each time and leave the cache alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

void Text::SetText(std::string text) {
    // Setting the same string again costs no layout or mesh rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

Font& Text::GetFont() const {
    return font_ ? *font_ : *Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    Changed();
}
void Text::SetFontSize(int size) {
    settings_.fontSize = std::clamp(size, 1, 256);
    Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
    settings_.alignment = alignment;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    settings_.horizontalOverflow = mode;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    settings_.verticalOverflow = mode;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    Changed();
}
void Text::SetRichText(bool rich) {
    settings_.richText = rich;
    Changed();
}

// Two caches depend on the text: the flag covers the layout kept here, the call covers the
// vertices built from it. Code that alters text_, font_ or settings_ has to end here.
void Text::Changed() {
    layoutDirty_ = true;
    SetVerticesDirty();
}

// The colour belongs to the graphic, not to settings_, so it is filled in for each layout as the
// base that colour tags override.
TextSettings Text::Settings() const {
    TextSettings s = settings_;
    s.color = Color();
    return s;
}

float Text::PreferredWidth() const {
    return MeasurePreferred(GetFont(), text_, Settings()).x;
}

float Text::PreferredWidthOf(std::string_view text) const {
    return MeasurePreferred(GetFont(), text, Settings()).x;
}

// Depends on the rectangle's current width when wrapping is on, so the width has to be settled
// before the height is asked for.
float Text::PreferredHeight() const {
    TextSettings s = Settings();
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(GetFont(), text_, s, Rect().Rect()).size.y;
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

const TextLayout& Text::Layout() const {
    const UiRect rect = Rect().Rect();
    // The rectangle and the colour can change without passing through Changed, so they are
    // compared on each call. The returned reference points at the cache, and a later rebuild
    // overwrites its contents.
    if (layoutDirty_ || rect != layoutRect_ || layoutColor_ != Color()) {
        layout_ = LayoutText(GetFont(), text_, Settings(), rect);
        layoutRect_ = rect;
        layoutColor_ = Color();
        layoutDirty_ = false;
    }
    return layout_;
}

void Text::BuildMesh(UiMesh& mesh, const MeshContext& ctx) const {
    const TextLayout& layout = Layout();
    Font& font = GetFont();
    const float ppu = std::max(ctx.pixelsPerUnit, 1e-3f);
    for (const LaidGlyph& g : layout.glyphs) {
        // Glyphs are rendered at the density they are shown at, then placed on the layout's pen positions.
        const int renderSize = std::clamp(static_cast<int>(std::lround(g.size * ppu)), 1, 256);
        const GlyphInfo& info = font.Glyph(g.codepoint, renderSize);
        if (info.page < 0 || info.size.x <= 0.0f || info.size.y <= 0.0f) continue;
        const auto& pages = font.Pages();
        if (info.page >= static_cast<int>(pages.size())) continue;
        // Brings the metrics of the rendered glyph back to canvas units. Size 28 at 1.5 pixels per
        // unit renders at 42, and k is 28 / 42. If size 200 at density 2 is capped to 256, k
        // becomes 200 / 256, so the glyph keeps its laid-out size and only its resolution drops.
        const float k = static_cast<float>(g.size) / static_cast<float>(renderSize);
        const glm::vec2 topLeft = g.pen + glm::vec2(info.bearing.x, info.bearing.y) * k;
        // y grows upward, so the quad hangs down from its top-left corner by the scaled height.
        const glm::vec2 min(topLeft.x, topLeft.y - info.size.y * k);
        const glm::vec2 max(topLeft.x + info.size.x * k, topLeft.y);
        mesh.AddQuad(min, max, g.color, info.uvMin, info.uvMax, pages[info.page].get());
    }
}

void Text::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadGraphicProperties(props, ctx);
    detail::ReadString(props, "text", text_, ctx);
    int size = settings_.fontSize;
    // The fields are written directly instead of through the setters, so the clamp is repeated
    // here and a single Changed at the end covers them all.
    if (detail::ReadInt(props, "fontSize", size, ctx)) settings_.fontSize = std::clamp(size, 1, 256);
    // Row by row in the order of TextAnchor, an order LayoutText also relies on when it splits the
    // value into row and column.
    static const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
    static const char* const kHorizontal[] = {"Wrap", "Overflow"};
    static const char* const kVertical[] = {"Truncate", "Overflow"};
    detail::ReadEnum(props, "alignment", settings_.alignment, kAnchors, ctx);
    detail::ReadEnum(props, "horizontalOverflow", settings_.horizontalOverflow, kHorizontal, ctx);
    detail::ReadEnum(props, "verticalOverflow", settings_.verticalOverflow, kVertical, ctx);
    detail::ReadFloat(props, "lineSpacing", settings_.lineSpacing, ctx);
    detail::ReadBool(props, "richText", settings_.richText, ctx);
    Changed();
}

}  // namespace engine
