// engine/nav/nav_geometry.h: the triangle soup a navigation mesh is baked from.
//   NavGeometry geo;
//   geo.AddBox(floor.LocalToWorldMatrix(), {0, 0, 0}, {60, 0.2f, 60}, NavSurface::Walkable);
//   geo.AddBox(crate.LocalToWorldMatrix(), {0, 0, 0}, {1, 1, 1}, NavSurface::Blocking);
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Walkable surfaces are floors and ramps; blocking ones are everything else agents must walk around (crates,
// walls, machines). A blocking triangle is never walked on, and the agent radius is kept clear of it.
enum class NavSurface : std::uint8_t { Blocking = 0, Walkable = 1 };

struct NavGeometry {
    std::vector<glm::vec3> vertices;     // world space, metres
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from the walkable side
    std::vector<NavSurface> surfaces;    // one per triangle

    // Adds one triangle; indices must name vertices already added.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, NavSurface surface);
    // Adds the 12 triangles of a box of the given size centred at `center` in the space of `localToWorld`
    // (a collider's centre and size in its object's space, with the object's matrix).
    void AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                NavSurface surface);
    // Adds a closed cylinder (a prism of `sides` faces) along local axis 0 (x), 1 (y) or 2 (z) centred at
    // `center`; capsule colliders are added as the cylinder of their full height.
    void AddCylinder(const glm::mat4& localToWorld, const glm::vec3& center, float radius, float height,
                     int axis, NavSurface surface, int sides = 12);
    // Adds a whole indexed mesh in the space of `localToWorld`, every triangle with the same surface.
    void AddMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& meshVertices,
                 const std::vector<std::uint32_t>& meshIndices, NavSurface surface);

    [[nodiscard]] std::size_t TriangleCount() const { return surfaces.size(); }
    // False (with the reason in `why`) when the indices or the surface list do not match the vertices.
    [[nodiscard]] bool IsValid(const char** why = nullptr) const;
};

}  // namespace engine
