/*
 * Turns boxes, cylinders and indexed meshes into one triangle soup with a surface kind per
 * triangle. The shape methods append their transformed vertices first, then call AddTriangle with
 * indices offset by the vertex count found on entry. Shapes share no vertices with each other, so
 * they can be added in any order. IsValid checks that the three public lists still fit together.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NavGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, NavSurface surface) {
    // Both lists grow together: triangle t owns indices 3t to 3t + 2 and surfaces[t]. Indices are
    // stored unchecked; IsValid is what finds bad ones.
    indices.insert(indices.end(), {a, b, c});
    surfaces.push_back(surface);
}

void NavGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                         NavSurface surface) {
    const glm::vec3 h = size * 0.5f;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z. kFaces names corners
        // by these numbers, so the two must change together.
        const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.emplace_back(localToWorld * glm::vec4(center + corner, 1.0f));
    }
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z. Each face is wound counter-clockwise seen from
    // outside.
    static constexpr std::uint32_t kFaces[6][4] = {
        {2, 6, 7, 3},  // +y (top)
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : kFaces) {
        AddTriangle(base + f[0], base + f[1], base + f[2], surface);
        AddTriangle(base + f[0], base + f[2], base + f[3], surface);
    }
}

void NavGeometry::AddCylinder(const glm::mat4& localToWorld, const glm::vec3& center, float radius,
                              float height, int axis, NavSurface surface, int sides) {
    sides = std::max(3, sides);
    // An axis outside 0 to 2 falls back to y, which makes u = 2 (z) and v = 0 (x).
    axis = axis < 0 || axis > 2 ? 1 : axis;
    const int u = (axis + 1) % 3;  // the two axes across the cylinder, in right-handed order
    const int v = (axis + 2) % 3;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int end = 0; end < 2; ++end) {
        for (int i = 0; i < sides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            glm::vec3 p = center;
            p[axis] += (end == 0 ? -0.5f : 0.5f) * height;
            p[u] += radius * std::cos(a);
            p[v] += radius * std::sin(a);
            vertices.emplace_back(localToWorld * glm::vec4(p, 1.0f));
        }
    }
    const auto n = static_cast<std::uint32_t>(sides);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        AddTriangle(base + i, base + j, base + n + j, surface);  // the side
        AddTriangle(base + i, base + n + j, base + n + i, surface);
        // Both fans start at ring vertex 0, so the steps touching it (i = 0 and j = 0) would
        // repeat a corner. With 12 sides, i = 1 to 10 gives 10 triangles per cap, 44 in total with
        // the 24 on the side.
        if (i > 0 && j > 0) {
            AddTriangle(base, base + j, base + i, surface);  // the end caps, as fans
            AddTriangle(base + n, base + n + i, base + n + j, surface);
        }
    }
}

void NavGeometry::AddMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& meshVertices,
                          const std::vector<std::uint32_t>& meshIndices, NavSurface surface) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& v : meshVertices) vertices.emplace_back(localToWorld * glm::vec4(v, 1.0f));
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        AddTriangle(base + meshIndices[i], base + meshIndices[i + 1], base + meshIndices[i + 2], surface);
    }
}

bool NavGeometry::IsValid(const char** why) const {
    const char* reason = nullptr;
    if (indices.size() % 3 != 0) {
        reason = "the index count is not a multiple of three";
    } else if (surfaces.size() != indices.size() / 3) {
        reason = "there is not one surface per triangle";
    } else {
        for (const std::uint32_t i : indices) {
            if (i >= vertices.size()) {
                reason = "an index names a vertex that does not exist";
                break;
            }
        }
    }
    // Written on success too, so the caller's pointer is then null.
    if (why != nullptr) *why = reason;
    return reason == nullptr;
}

}  // namespace engine
