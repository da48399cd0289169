// engine/render/detail/strip.h: lines and trails drawn as thin boxes, one per segment, so they look the
// same from every camera and need no per-camera mesh.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine::detail {

struct StripPoint {
    glm::vec3 position{0.0f};
    float width = 1.0f;
    Color color{1.0f};
};

// One item per segment between consecutive points: a box from a to b, as wide as their mean width, tinted
// with their mean colour. Segments shorter than a micrometre are skipped.
void AppendStrip(std::span<const StripPoint> points, const Material& material, int layer, int sortingOrder,
                 std::vector<DrawItem>& out);

}  // namespace engine::detail
