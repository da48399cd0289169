// engine/render/camera_math.h: view and projection matrices and screen mapping, free of any scene object,
// so cameras and tests share one set of formulas. World space is left-handed (+Z forward); the matrices
// map it to GL's clip space.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/draw_list.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct ProjectionParams {
    bool orthographic = false;
    float fieldOfViewDegrees = 60.0f;  // vertical
    float orthographicSize = 5.0f;     // half the view height, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

namespace CameraMath {
// World to camera space (camera at position, looking along rotation's +Z), still left-handed.
[[nodiscard]] glm::mat4 View(const glm::vec3& position, const glm::quat& rotation);
// Camera space to GL clip space for a viewport of the given aspect (width / height).
[[nodiscard]] glm::mat4 Projection(const ProjectionParams& params, float aspect);
// A world point to viewport pixels (x, y from the viewport's bottom-left, plus screen offset) and z = depth
// along the camera's forward axis in world units (negative behind the camera).
[[nodiscard]] glm::vec3 WorldToScreen(const glm::mat4& view, const glm::mat4& projection,
                                      const PixelRect& viewport, const glm::vec3& world);
// Pixels plus a depth in front of the camera back to a world point (the inverse of WorldToScreen).
[[nodiscard]] glm::vec3 ScreenToWorld(const glm::mat4& view, const glm::mat4& projection,
                                      const PixelRect& viewport, const glm::vec3& screen);
// A ray from the near plane through the pixel.
[[nodiscard]] Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection,
                                   const PixelRect& viewport, const glm::vec2& screen);
}  // namespace CameraMath

}  // namespace engine
