/*
 * Builds left-handed view and projection matrices and maps points between world space and viewport
 * pixels. Going back from pixels, a point is turned into normalised device coordinates, then
 * placed on the near and far planes through an inverted matrix. The functions keep no state, so a
 * round trip matches only when given the same matrices and viewport.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::CameraMath {
namespace {

// Pixels to normalised device x, y.
glm::vec2 ToNdc(const PixelRect& vp, glm::vec2 screen) {
    // An empty viewport counts as one pixel, which avoids dividing by zero. With vp.x = 100 and
    // width 800, screen.x = 300 gives 200 / 800 * 2 - 1 = -0.5.
    const float w = static_cast<float>(std::max(vp.width, 1));
    const float h = static_cast<float>(std::max(vp.height, 1));
    return {(screen.x - vp.x) / w * 2.0f - 1.0f, (screen.y - vp.y) / h * 2.0f - 1.0f};
}

// A clip-space point at camera depth z (world units) for the given NDC x, y.
glm::vec3 Unproject(const glm::mat4& view, const glm::mat4& projection, glm::vec2 ndc, float depth) {
    // Find the camera-space point on the ray through ndc with camera-space z = depth.
    const glm::mat4 invProj = glm::inverse(projection);
    glm::vec4 nearPt = invProj * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPt = invProj * glm::vec4(ndc, 1.0f, 1.0f);
    nearPt /= nearPt.w;
    farPt /= farPt.w;
    const float dz = farPt.z - nearPt.z;
    // Camera-space z runs linearly along the segment between the two planes, so t can be taken
    // from z alone. With near 0.3, far 1000 and depth 10, t is 9.7 / 999.7, about 0.0097. A depth
    // outside the planes extrapolates along the same line.
    const float t = std::abs(dz) < 1e-12f ? 0.0f : (depth - nearPt.z) / dz;
    const glm::vec3 cam = glm::vec3(nearPt) + t * (glm::vec3(farPt) - glm::vec3(nearPt));
    return glm::vec3(glm::inverse(view) * glm::vec4(cam, 1.0f));
}

}  // namespace

glm::mat4 View(const glm::vec3& position, const glm::quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 Projection(const ProjectionParams& p, float aspect) {
    // Zero, negative, NaN and infinite aspects become 1, since the matrices divide by it.
    aspect = aspect > 0.0f && std::isfinite(aspect) ? aspect : 1.0f;
    const float nearClip = std::max(p.nearClip, 1e-4f);
    const float farClip = std::max(p.farClip, nearClip + 1e-3f);
    if (p.orthographic) {
        const float h = p.orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    const float fov = std::clamp(p.fieldOfViewDegrees, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

glm::vec3 WorldToScreen(const glm::mat4& view, const glm::mat4& projection, const PixelRect& vp,
                        const glm::vec3& world) {
    const glm::vec4 cam = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * cam;
    // In perspective w equals camera depth, so a point level with the camera would divide by zero.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {vp.x + (ndc.x + 1.0f) * 0.5f * vp.width, vp.y + (ndc.y + 1.0f) * 0.5f * vp.height, cam.z};
}

glm::vec3 ScreenToWorld(const glm::mat4& view, const glm::mat4& projection, const PixelRect& vp,
                        const glm::vec3& screen) {
    return Unproject(view, projection, ToNdc(vp, glm::vec2(screen)), screen.z);
}

Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, const PixelRect& vp,
                     const glm::vec2& screen) {
    const glm::vec2 ndc = ToNdc(vp, screen);
    const glm::mat4 inv = glm::inverse(projection * view);
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    Ray ray;
    ray.origin = glm::vec3(a);
    const glm::vec3 d = glm::vec3(b) - glm::vec3(a);
    ray.direction = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0, 0, 1);
    return ray;
}

}  // namespace engine::CameraMath
