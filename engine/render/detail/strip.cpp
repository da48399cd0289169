/*
 * Turns each pair of neighbouring points into one DrawItem that stretches the shared box mesh
 * along the segment. Fewer than two points add nothing. Items keep a raw pointer to the material,
 * so it must outlive them.
 */
#include "engine/render/detail/strip.h"

#include <cmath>

namespace engine::detail {

void AppendStrip(std::span<const StripPoint> points, const Material& material, int layer, int sortingOrder,
                 std::vector<DrawItem>& out) {
    const Mesh* box = Mesh::Primitive(PrimitiveType::Box).get();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const StripPoint& a = points[i - 1];
        const StripPoint& b = points[i];
        const glm::vec3 delta = b.position - a.position;
        const float length = glm::length(delta);
        // Coincident points give no direction, and the division below would yield NaN.
        if (length < 1e-6f) continue;
        const glm::vec3 z = delta / length;
        // Any side axis will do for a square cross-section; pick one that is not parallel to the segment.
        const glm::vec3 helper = std::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 x = glm::normalize(glm::cross(helper, z));
        const glm::vec3 y = glm::cross(z, x);
        const float width = 0.5f * (a.width + b.width);
        glm::mat4 model(1.0f);
        // The columns scale orthogonal unit axes. With the box spanning -0.5 to 0.5, the midpoint
        // plus half of z * length lands on b.
        model[0] = glm::vec4(x * width, 0.0f);
        model[1] = glm::vec4(y * width, 0.0f);
        model[2] = glm::vec4(z * length, 0.0f);
        model[3] = glm::vec4(0.5f * (a.position + b.position), 1.0f);
        out.push_back({.mesh = box,
                       .material = &material,
                       .model = model,
                       .layer = layer,
                       .tint = 0.5f * (a.color + b.color),
                       .sortingOrder = sortingOrder});
    }
}

}  // namespace engine::detail
