// engine/render/draw_list.h: what a frame hands to a back end: 3D passes (one per camera) and 2D lists.
// Screen space is in pixels with the origin at the bottom-left, y up (as Camera::WorldToScreenPoint).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct ScreenInfo {
    int width = 540;
    int height = 960;
};

// Pixel rectangle, bottom-left origin.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };  // Skybox draws as SolidColor here

// One mesh to draw. Pointers live for the submission only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    int layer = 0;
    Color tint{1.0f};      // multiplies the material's "_Color" (particles, lines, trails)
    int sortingOrder = 0;  // inside one queue, lower first; ties go by distance for blended items
    int projector = -1;    // index into CameraPass::projectors for projected items
};

// A projector that items of a pass are seen through (Projector component).
struct ProjectorView {
    glm::mat4 viewProjection{1.0f};       // world to the projector's clip space
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the direction it casts along
};

struct LightingInfo {
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};        // already multiplied by the ambient intensity
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // world direction the light travels
    Color lightColor{0.0f};                       // colour * intensity; black when the scene has no light
};

// Everything one camera draws.
struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};  // to GL clip space
    glm::vec3 position{0.0f};
    ClearFlags clear = ClearFlags::SolidColor;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    PixelRect viewport;
    const RenderTexture* target = nullptr;  // nullptr: the screen
    LightingInfo lighting;
    std::vector<DrawItem> items;  // any order; the back end sorts by queue and distance
    std::vector<ProjectorView> projectors;
    int cameraId = 0;  // the Camera component's instance id (0 for hand-built passes)
};

struct Vertex2D {
    glm::vec2 position{0.0f};  // pixels
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// How a 2D command uses the stencil buffer, for masks. Each list starts with a clear stencil.
enum class StencilMode {
    None,      // no stencil test
    PushMask,  // writes: pixels it covers (inside the current mask) go one level deeper
    PopMask,   // writes: pixels it covers go one level back up
    Inside,    // draws only where the stencil equals stencilLevel
    Outside,   // draws only where the stencil differs from stencilLevel (inverted masks, cut-outs)
};

struct DrawCommand2D {
    const Texture* texture = nullptr;    // nullptr: white
    const Material* material = nullptr;  // nullptr: the default UI material
    std::optional<PixelRect> clip{};     // scissor rectangle
    StencilMode stencil = StencilMode::None;
    int stencilLevel = 0;
    bool writeColor = true;  // masks that only shape the stencil turn this off
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A canvas's worth of 2D geometry, drawn in order after the cameras. The UI fills these.
class DrawList2D {
public:
    // Later lists draw on top; the back end sorts lists by this, keeping insertion order for ties.
    int sortingOrder = 0;
    const RenderTexture* target = nullptr;  // nullptr: the screen

    // State for the commands added next. Commands batch while the state stays the same.
    struct State {
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        std::optional<PixelRect> clip{};
        StencilMode stencil = StencilMode::None;
        int stencilLevel = 0;
        bool writeColor = true;
    };

    // An axis-aligned quad; uv runs bottom-left to top-right.
    void AddQuad(const State& state, glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});
    // Four corners in order bottom-left, top-left, top-right, bottom-right (rotated or skewed quads).
    void AddQuad(const State& state, const Vertex2D (&corners)[4]);
    // Triangles with their own vertices; indices refer to the given vertices (any winding).
    void AddTriangles(const State& state, std::span<const Vertex2D> vertices,
                      std::span<const std::uint32_t> indices);
    // A line of text with its pen starting at baseline (pixels); '\n' starts a new line below. Returns the
    // pen's end position. The state's texture is replaced by the font's atlas pages.
    glm::vec2 AddText(const State& state, Font& font, std::string_view utf8, glm::vec2 baseline,
                      int pixelSize, const glm::vec4& color);

    [[nodiscard]] const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const { return indices_; }
    [[nodiscard]] const std::vector<DrawCommand2D>& Commands() const { return commands_; }
    [[nodiscard]] bool IsEmpty() const { return commands_.empty(); }
    void Clear();

private:
    DrawCommand2D& CommandFor(const State& state);
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

// One frame's submission.
struct FrameSubmission {
    ScreenInfo screen;
    std::vector<CameraPass> cameras;   // in draw order (camera depth)
    std::vector<DrawList2D> overlays;  // in draw order after every camera
};

}  // namespace engine
