// engine/render/line_renderer.h: a polyline through world points (a laser is two), with a width and colour
// that run from the first point to the last.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

class LineRenderer final : public ComponentBase<LineRenderer, ProceduralRenderer> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LineRenderer"; }

    [[nodiscard]] int PositionCount() const { return static_cast<int>(points_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    // Out of range: ignored (set) or the origin (get).
    void SetPosition(int index, const glm::vec3& position);
    [[nodiscard]] glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> positions) { points_ = std::move(positions); }

    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    BlendMode blend = BlendMode::AlphaBlend;  // Additive or AlphaBlend
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // nullptr: the shared line material for the blend mode

    // Keys: "positions" [[x,y,z], ...], "useWorldSpace", "width" (both ends), "startWidth", "endWidth",
    // "color" (both ends), "startColor", "endColor" [r,g,b,a], "blend" ("Additive", "Alpha"),
    // "sortingOrder".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    void AppendItems(const Camera& camera, std::vector<DrawItem>& out) const override;
    [[nodiscard]] std::size_t MaxItems() const override { return points_.size(); }

private:
    std::vector<glm::vec3> points_;
};

// A ribbon left behind a moving object: a point is added each time it has moved minVertexDistance, and
// points older than time seconds (scaled) fall off. Width and colour run from the newest point to the
// oldest.
class TrailRenderer final : public ComponentBase<TrailRenderer, ProceduralRenderer> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TrailRenderer"; }

    // Removes every point: a recycled tracer starts without the last flight's tail.
    void Clear() { points_.clear(); }
    [[nodiscard]] int PositionCount() const { return static_cast<int>(points_.size()); }

    float time = 0.5f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: adds no points; the tail still fades out
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    BlendMode blend = BlendMode::AlphaBlend;
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    // Keys: "time", "minVertexDistance", "emitting", "width", "startWidth", "endWidth", "color",
    // "startColor", "endColor", "blend", "sortingOrder".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    void OnEnable() override;
    void LateUpdate(const FrameTime& frame) override;
    void AppendItems(const Camera& camera, std::vector<DrawItem>& out) const override;
    [[nodiscard]] std::size_t MaxItems() const override { return points_.size() + 1; }

private:
    struct Point {
        glm::vec3 position{0.0f};
        double born = 0.0;
    };
    std::vector<Point> points_;  // oldest first
    double now_ = 0.0;           // scaled time of the last LateUpdate
};

}  // namespace engine
