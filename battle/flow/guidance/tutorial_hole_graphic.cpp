/*
 * Holds the cut-out shapes as fractions of a rectangle and uses the same shapes for the mesh and
 * for the hit tests, so the hole that is seen and the hole that is touched agree. Changing the
 * shapes marks the vertices dirty, and PopulateMesh turns them into quads and triangle fans. Hit
 * tests read the lists directly, so they see a change before the mesh is rebuilt.
 */
#include "battle/flow/guidance/tutorial_hole_graphic.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/camera.h"

namespace game {

void TutorialHoleGraphic::Clear() {
    rects_.clear();
    circles_.clear();
    SetVerticesDirty();
}

void TutorialHoleGraphic::AddRect(float x, float y, float width, float height) {
    rects_.push_back({x, y, width, height});
    SetVerticesDirty();
}

void TutorialHoleGraphic::AddCircle(float centerX, float centerY, float radius) {
    circles_.push_back({centerX, centerY, radius});
    SetVerticesDirty();
}

// Edges count as inside, and overlapping shapes simply add up, since the first one that contains
// the point decides. With no shapes the answer is false.
bool TutorialHoleGraphic::InsideHole(glm::vec2 unit, glm::vec2 size) const {
    for (const HoleRect& r : rects_) {
        if (unit.x >= r.x && unit.x <= r.x + r.width && unit.y >= r.y && unit.y <= r.y + r.height)
            return true;
    }
    // Circles are round on screen: measured in pixels, the radius in heights.
    const glm::vec2 point = unit * size;
    for (const HoleCircle& c : circles_) {
        // On a 1080 x 1920 area a circle at (0.5, 0.5) with radius 0.1 reaches 192 pixels both
        // ways: x = 0.6 is 108 pixels off and inside, x = 0.7 is 216 off and outside.
        const glm::vec2 d = point - glm::vec2(c.centerX, c.centerY) * size;
        const float radius = c.radius * size.y;
        if (glm::dot(d, d) <= radius * radius) return true;
    }
    return false;
}

bool TutorialHoleGraphic::IsPointBlocked(glm::vec2 screen, glm::vec2 screenSize) const {
    // A screen without area blocks the touch, and the division below never sees a zero.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return true;
    return !InsideHole(screen / screenSize, screenSize);
}

HoleRect TutorialHoleGraphic::WorldRectToMaskSpace(const HoleRect& world, const engine::Camera& camera,
                                                   glm::vec2 screenSize) {
    // With orthographicSize 9.6 on 1080 x 1920 the view is 10.8 x 19.2. For a camera at the
    // origin, the world rectangle (-5.4, -9.6, 5.4, 9.6) becomes (0, 0, 0.5, 0.5).
    const float height = 2.0f * camera.orthographicSize;
    const float width = screenSize.y > 0.0f ? height * screenSize.x / screenSize.y : 0.0f;
    if (width <= 0.0f || height <= 0.0f) return {};
    const glm::vec3 at = camera.GetTransform().Position();
    return {(world.x - (at.x - width / 2.0f)) / width, (world.y - (at.y - height / 2.0f)) / height,
            world.width / width, world.height / height};
}

bool TutorialHoleGraphic::IsRaycastLocationValid(glm::vec2 localPoint) const {
    const engine::UiRect rect = Rect().Rect();
    const glm::vec2 size = rect.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    return InsideHole((localPoint - rect.min) / size, size);
}

void TutorialHoleGraphic::PopulateMesh(engine::UiMesh& mesh) const {
    mesh.Clear();
    const engine::UiRect rect = Rect().Rect();
    const glm::vec2 origin = rect.min;
    const glm::vec2 size = rect.Size();
    const glm::vec4 colour = Color();
    for (const HoleRect& r : rects_) {
        const engine::Vertex2D corners[4] = {
            {origin + size * glm::vec2(r.x, r.y), {0, 0}, colour},
            {origin + size * glm::vec2(r.x, r.y + r.height), {0, 1}, colour},
            {origin + size * glm::vec2(r.x + r.width, r.y + r.height), {1, 1}, colour},
            {origin + size * glm::vec2(r.x + r.width, r.y), {1, 0}, colour},
        };
        mesh.AddQuad(corners);
    }
    std::array<engine::Vertex2D, kCircleSegments + 1> fan;
    std::array<std::uint32_t, kCircleSegments * 3> indices;
    // The index list is the same for every circle, so it is built once. The modulo closes the fan:
    // the last triangle, i = 35, is 0, 36, 1.
    for (int i = 0; i < kCircleSegments; ++i) {
        indices[static_cast<std::size_t>(i) * 3] = 0;
        indices[static_cast<std::size_t>(i) * 3 + 1] = static_cast<std::uint32_t>(i + 1);
        indices[static_cast<std::size_t>(i) * 3 + 2] =
            static_cast<std::uint32_t>((i + 1) % kCircleSegments + 1);
    }
    for (const HoleCircle& c : circles_) {
        const glm::vec2 centre = origin + size * glm::vec2(c.centerX, c.centerY);
        const float radius = c.radius * size.y;
        fan[0] = {centre, {0.5f, 0.5f}, colour};
        for (int i = 0; i < kCircleSegments; ++i) {
            // The 10 degree step fits 36 segments to a full turn, so it has to change together
            // with kCircleSegments.
            const float a = glm::radians(10.0f * static_cast<float>(i));
            const glm::vec2 dir(std::cos(a), std::sin(a));
            fan[static_cast<std::size_t>(i) + 1] = {centre + radius * dir, glm::vec2(0.5f) + 0.5f * dir,
                                                    colour};
        }
        mesh.AddTriangles(fan, indices);
    }
}

void TutorialHoleGraphic::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadGraphicProperties(props, ctx);
}

}  // namespace game
