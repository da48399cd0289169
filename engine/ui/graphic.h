// engine/ui/graphic.h: the base of everything the UI draws (a mesh in its rectangle's local space, a colour,
// a material) and can be hit by a pointer; plus the custom-mesh graphic and the raycast-only graphic.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

// Geometry in the graphic's local space (canvas units). Sections switch texture; a null texture means the
// graphic's main texture.
struct UiMesh {
    struct Section {
        const Texture* texture = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Section> sections;

    void Clear();
    [[nodiscard]] bool IsEmpty() const { return indices.empty(); }
    void AddQuad(glm::vec2 min, glm::vec2 max, const glm::vec4& color, glm::vec2 uvMin = {0, 0},
                 glm::vec2 uvMax = {1, 1}, const Texture* texture = nullptr);
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vertex2D (&corners)[4], const Texture* texture = nullptr);
    // A fan around center through ring[0..n-1] (open: the last point does not join the first).
    void AddFan(const Vertex2D& center, std::span<const Vertex2D> ring, const Texture* texture = nullptr);
    void AddTriangles(std::span<const Vertex2D> verts, std::span<const std::uint32_t> idx,
                      const Texture* texture = nullptr);

private:
    void Extend(const Texture* texture, std::uint32_t count);
};

// What a mesh is built for: screen pixels per canvas unit (text renders its glyphs at that density).
struct MeshContext {
    float pixelsPerUnit = 1.0f;
};

class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    [[nodiscard]] glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& c);
    [[nodiscard]] float Alpha() const { return color_.a; }
    void SetAlpha(float a);
    // A second colour multiplied in at draw time, owned by controls (button tints), so game code can set
    // Color freely.
    [[nodiscard]] glm::vec4 Tint() const { return tint_; }
    void SetTint(const glm::vec4& t) {
        if (t == tint_) return;
        tint_ = t;
        Touched();
    }

    // nullptr: the default UI material. The grey material is Materials::GreyUi().
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        Touched();
    }

    // Whether the event system may hit it (alpha does not matter: clear tap masks still catch touches).
    bool raycastTarget = true;

    // A finer test after the rectangle test, in local space; false lets the pointer through.
    [[nodiscard]] virtual bool IsRaycastLocationValid(glm::vec2 /*localPoint*/) const { return true; }
    [[nodiscard]] virtual const Texture* MainTexture() const { return nullptr; }

    // The mesh for the current rectangle, rebuilt when something changed.
    const UiMesh& Mesh(const MeshContext& ctx);
    void SetVerticesDirty() {
        dirty_ = true;
        Touched();
    }
    // Bumped by every change to what this graphic draws (colour, tint, material, mesh); the UI pass and the
    // renderer rebuild only canvases whose graphics moved it.
    [[nodiscard]] std::uint64_t DrawVersion() const { return drawVersion_; }
    // Bumped by a change to any graphic: lets a frame with no change skip looking at each graphic.
    [[nodiscard]] static std::uint64_t AnyDrawVersion() { return anyDrawVersion_; }

    [[nodiscard]] RectTransform& Rect() const;
    // The nearest canvas above (or on) this object; nullptr when none.
    [[nodiscard]] Canvas* GetCanvas() const;

    void OnEnable() override { SetVerticesDirty(); }

protected:
    // Fills mesh in local space for the rectangle; the default is one quad of the rectangle in Color.
    virtual void BuildMesh(UiMesh& mesh, const MeshContext& ctx) const;
    void ReadGraphicProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    void Touched() {
        ++drawVersion_;
        ++anyDrawVersion_;
    }
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    std::shared_ptr<Material> material_;
    UiMesh mesh_;
    UiRect builtRect_;
    float builtScale_ = 0.0f;
    bool dirty_ = true;
    std::uint64_t drawVersion_ = 1;
    mutable RectTransform* rect_ = nullptr;
    mutable std::uint64_t rectSeen_ = 0;
    inline static std::uint64_t anyDrawVersion_ = 1;
};

// A graphic from code-made shapes (quads and triangle fans with vertex colours), for path lines, cut-outs
// and the like. Derive and override PopulateMesh for shapes that follow the rectangle, or add shapes.
class MeshGraphic : public Graphic {
public:
    void AddQuad(const Vertex2D (&corners)[4]);
    void AddFan(const Vertex2D& center, std::span<const Vertex2D> ring);
    void ClearShapes();
    [[nodiscard]] const UiMesh& Shapes() const { return shapes_; }

protected:
    // Default: the added shapes, each vertex colour multiplied by Color.
    virtual void PopulateMesh(UiMesh& mesh) const;
    void BuildMesh(UiMesh& mesh, const MeshContext& ctx) const final;

private:
    UiMesh shapes_;
};

// The plain custom-mesh graphic that templates can name.
class CustomMeshGraphic final : public ComponentBase<CustomMeshGraphic, MeshGraphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "MeshGraphic"; }
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        ReadGraphicProperties(props, ctx);
    }
};

// Catches pointers over its rectangle and draws nothing.
class RaycastGraphic final : public ComponentBase<RaycastGraphic, Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RaycastGraphic"; }
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        ReadGraphicProperties(props, ctx);
    }

protected:
    void BuildMesh(UiMesh& mesh, const MeshContext&) const override { mesh.Clear(); }
};

}  // namespace engine
