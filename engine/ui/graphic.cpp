/*
 * Builds UI geometry as indexed triangles and rebuilds a graphic's mesh only when something it
 * depends on has changed. UiMesh appends vertices, then indices, and then records the new run of
 * indices in a section through Extend. Graphic is marked dirty by its setters, and the next Mesh
 * call clears the cached mesh and runs the virtual BuildMesh. MeshGraphic keeps its shapes apart
 * from that cache and copies them in on each rebuild.
 */
#include "engine/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
}

// Call this after pushing the indices: a new section starts at the index total minus count. With
// 12 indices present and a quad of 6 just added under another texture, it starts at 18 - 6 = 12. A
// repeat of the last texture only lengthens the last section.
void UiMesh::Extend(const Texture* texture, std::uint32_t count) {
    if (sections.empty() || sections.back().texture != texture) {
        sections.push_back({texture, static_cast<std::uint32_t>(indices.size() - count), 0});
    }
    sections.back().indexCount += count;
}

void UiMesh::AddQuad(glm::vec2 min, glm::vec2 max, const glm::vec4& color, glm::vec2 uvMin, glm::vec2 uvMax,
                     const Texture* texture) {
    const Vertex2D c[4] = {{{min.x, min.y}, {uvMin.x, uvMin.y}, color},
                           {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
                           {{max.x, max.y}, {uvMax.x, uvMax.y}, color},
                           {{max.x, min.y}, {uvMax.x, uvMin.y}, color}};
    AddQuad(c, texture);
}

void UiMesh::AddQuad(const Vertex2D (&corners)[4], const Texture* texture) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    Extend(texture, 6);
}

void UiMesh::AddFan(const Vertex2D& center, std::span<const Vertex2D> ring, const Texture* texture) {
    // Leaving before anything is appended avoids stray vertices and an empty section.
    if (ring.size() < 2) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(center);
    vertices.insert(vertices.end(), ring.begin(), ring.end());
    std::uint32_t count = 0;
    // The center sits at base, so ring[i - 1] is vertex base + i; a ring of 4 points gives 3
    // triangles.
    for (std::uint32_t i = 1; i < ring.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        count += 3;
    }
    Extend(texture, count);
}

void UiMesh::AddTriangles(std::span<const Vertex2D> verts, std::span<const std::uint32_t> idx,
                          const Texture* texture) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    std::uint32_t count = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        // Indices are relative to verts, so they are checked before base is added.
        if (idx[t] >= verts.size() || idx[t + 1] >= verts.size() || idx[t + 2] >= verts.size()) continue;
        for (int k = 0; k < 3; ++k) indices.push_back(base + idx[t + k]);  // bad triangles are dropped whole
        count += 3;
    }
    if (count > 0) Extend(texture, count);
}

// Copies the settings but not the caches: rect_ points into the other object, and the default
// dirty_ makes the copy build its own mesh.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other),
      raycastTarget(other.raycastTarget),
      color_(other.color_),
      tint_(other.tint_),
      material_(other.material_) {}

void Graphic::SetColor(const glm::vec4& c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float a) {
    SetColor({color_.r, color_.g, color_.b, a});
}

RectTransform& Graphic::Rect() const {
    // Asked for on every draw: kept until any object's components change.
    const std::uint64_t now = GameObject::HierarchyVersion();
    if (rect_ == nullptr || rectSeen_ != now) {
        rect_ = &RectTransform::Require(GetGameObject());
        // The version is read again, so a change made during Require does not force another lookup
        // next time.
        rectSeen_ = GameObject::HierarchyVersion();
    }
    return *rect_;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

const UiMesh& Graphic::Mesh(const MeshContext& ctx) {
    const UiRect rect = Rect().Rect();
    // Rectangle and scale are compared here because a layout or canvas scale change need not call
    // SetVerticesDirty.
    if (dirty_ || rect != builtRect_ || ctx.pixelsPerUnit != builtScale_) {
        mesh_.Clear();
        BuildMesh(mesh_, ctx);
        builtRect_ = rect;
        builtScale_ = ctx.pixelsPerUnit;
        dirty_ = false;
    }
    return mesh_;
}

void Graphic::BuildMesh(UiMesh& mesh, const MeshContext&) const {
    const UiRect r = Rect().Rect();
    mesh.AddQuad(r.min, r.max, color_);
}

void Graphic::ReadGraphicProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadColor(props, "color", color_, ctx);
    detail::ReadBool(props, "raycastTarget", raycastTarget, ctx);
    std::string material;
    if (detail::ReadString(props, "material", material, ctx) && !material.empty()) {
        material_ = Materials::Find(material);  // logs and stays default when unknown
    }
    // The reads above write the fields directly, bypassing SetColor, so the rebuild is requested
    // once here.
    SetVerticesDirty();
}

void MeshGraphic::AddQuad(const Vertex2D (&corners)[4]) {
    shapes_.AddQuad(corners);
    SetVerticesDirty();
}

void MeshGraphic::AddFan(const Vertex2D& center, std::span<const Vertex2D> ring) {
    shapes_.AddFan(center, ring);
    SetVerticesDirty();
}

void MeshGraphic::ClearShapes() {
    shapes_.Clear();
    SetVerticesDirty();
}

void MeshGraphic::PopulateMesh(UiMesh& mesh) const {
    mesh = shapes_;
    // Only the copy is multiplied; doing this to shapes_ would compound the colour on every
    // rebuild.
    for (Vertex2D& v : mesh.vertices) v.color *= Color();
}

void MeshGraphic::BuildMesh(UiMesh& mesh, const MeshContext&) const {
    PopulateMesh(mesh);
}

}  // namespace engine
