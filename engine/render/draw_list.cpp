/*
 * Builds a 2D list as three arrays: vertices, indices, and commands that each cover a run of
 * indices. Quads and text funnel into AddTriangles, which asks CommandFor for a command to extend
 * and then appends. Only the last command ever grows, which keeps each run contiguous and the draw
 * order equal to the call order.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {
namespace {

// Has to compare every State field: one left out would let geometry join a batch drawn with the
// wrong state.
bool SameState(const DrawCommand2D& c, const DrawList2D::State& s) {
    return c.texture == s.texture && c.material == s.material && c.clip == s.clip && c.stencil == s.stencil &&
           c.stencilLevel == s.stencilLevel && c.writeColor == s.writeColor;
}

}  // namespace

DrawCommand2D& DrawList2D::CommandFor(const State& s) {
    // Mask pushes and pops never merge: each must reach the stencil in its own place in the order.
    const bool mergeable = s.stencil != StencilMode::PushMask && s.stencil != StencilMode::PopMask;
    if (mergeable && !commands_.empty() && SameState(commands_.back(), s)) return commands_.back();
    DrawCommand2D c;
    c.texture = s.texture;
    c.material = s.material;
    c.clip = s.clip;
    c.stencil = s.stencil;
    c.stencilLevel = s.stencilLevel;
    c.writeColor = s.writeColor;
    // The run starts at the current end of the indices, so this must be set before the caller
    // appends any.
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(c);
    return commands_.back();
}

void DrawList2D::AddQuad(const State& state, glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                         glm::vec2 uvMin, glm::vec2 uvMax) {
    const Vertex2D corners[4] = {
        {{min.x, min.y}, {uvMin.x, uvMin.y}, color},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
        {{max.x, max.y}, {uvMax.x, uvMax.y}, color},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
    };
    AddQuad(state, corners);
}

void DrawList2D::AddQuad(const State& state, const Vertex2D (&corners)[4]) {
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(state, corners, kQuad);
}

void DrawList2D::AddTriangles(const State& state, std::span<const Vertex2D> vertices,
                              std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    // The reference stays valid below because only vertices_ and indices_ grow, not commands_.
    DrawCommand2D& c = CommandFor(state);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Leftover indices are ignored: of 8 given, 6 are used.
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        // A bad index would read past this list's vertices on the GPU: drop its triangle.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        c.indexCount += 3;
    }
}

glm::vec2 DrawList2D::AddText(const State& state, Font& font, std::string_view utf8, glm::vec2 baseline,
                              int pixelSize, const glm::vec4& color) {
    const std::u32string text = DecodeUtf8(utf8);
    const float lineHeight = font.Metrics(pixelSize).lineHeight;
    glm::vec2 pen = baseline;
    // Only the texture changes between glyphs, so text on one atlas page can stay in one batch,
    // and a page change starts another.
    State glyphState = state;
    for (char32_t cp : text) {
        if (cp == '\n') {
            pen = {baseline.x, pen.y - lineHeight};
            continue;
        }
        const GlyphInfo& g = font.Glyph(cp, pixelSize);
        if (g.page >= 0) {
            glyphState.texture = font.Pages()[g.page].get();
            // y is up and bearing.y is the glyph's top above the baseline: a top of 12 and a
            // height of 15 put the bottom 3 pixels below it. Rounding lines texels up with pixels,
            // while the pen keeps its fraction so errors do not add up.
            const glm::vec2 min(std::round(pen.x + g.bearing.x), std::round(pen.y + g.bearing.y - g.size.y));
            AddQuad(glyphState, min, min + g.size, color, g.uvMin, g.uvMax);
        }
        pen.x += g.advance;
    }
    return pen;
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace engine
