/*
 * Turns lines and motion trails into camera-facing draw items and reads their settings from JSON.
 * Both renderers build a list of strip points, each with a position, width and colour, and pass it
 * to the shared strip builder with a material, layer and sorting order. A line blends its ends by
 * point index, a trail by point age. The trail gathers its points in LateUpdate, which also stores
 * the time that drawing later measures ages against.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/detail/strip.h"

namespace engine {
namespace {

// When mode stays empty, blend keeps its current value. Names other than the three accepted ones,
// even those of other blend modes, warn and fall back to alpha blending.
void ReadBlend(const nlohmann::json& props, BlendMode& blend, const ReadContext& ctx) {
    std::string mode;
    detail::ReadString(props, "blend", mode, ctx);
    if (mode == "Additive") {
        blend = BlendMode::Additive;
    } else if (mode == "Alpha" || mode == "AlphaBlend") {
        blend = BlendMode::AlphaBlend;
    } else if (!mode.empty()) {
        ctx.Warn("blend '" + mode + "' is unknown; alpha blending");
        blend = BlendMode::AlphaBlend;
    }
}

// "width" and "color" set both ends; the per-end keys win when both are given.
void ReadEnds(const nlohmann::json& props, float& startWidth, float& endWidth, Color& startColor,
              Color& endColor, const ReadContext& ctx) {
    // The shared keys must be read before the per-end ones. With "width" 0.2 and "endWidth" 0,
    // both ends first become 0.2, then the end drops to 0, giving a taper.
    float width = startWidth;
    if (props.contains("width")) {
        detail::ReadFloat(props, "width", width, ctx);
        startWidth = endWidth = width;
    }
    Color color = startColor;
    if (props.contains("color")) {
        detail::ReadVec4(props, "color", color, ctx);
        startColor = endColor = color;
    }
    detail::ReadFloat(props, "startWidth", startWidth, ctx);
    detail::ReadFloat(props, "endWidth", endWidth, ctx);
    detail::ReadVec4(props, "startColor", startColor, ctx);
    detail::ReadVec4(props, "endColor", endColor, ctx);
}

// Goes through a long long because that is what ReadInt fills; the current order is the starting
// value.
int ReadOrder(const nlohmann::json& props, int order, const ReadContext& ctx) {
    long long value = order;
    detail::ReadInt(props, "sortingOrder", value, ctx);
    return static_cast<int>(value);
}

}  // namespace

// ---- LineRenderer

void LineRenderer::SetPositionCount(int count) {
    // A negative count is treated as 0. Growing from points A, B to 4 gives A, B, B, B, so the new
    // points add no visible length until they are set.
    const glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
    points_.resize(static_cast<std::size_t>(std::max(count, 0)), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount()) return;
    points_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::AppendItems(const Camera& /*camera*/, std::vector<DrawItem>& out) const {
    // A line needs two points. This also keeps last at 1 or more, so the division below is never
    // by zero.
    if (points_.size() < 2) return;
    const Transform& t = GetTransform();
    std::vector<detail::StripPoint> strip(points_.size());
    const float last = static_cast<float>(points_.size() - 1);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Runs from 0 at the first point to 1 at the last, by index and not by distance. Three
        // points with widths 0.2 to 0 get 0.2, 0.1 and 0, however unevenly they are spaced.
        const float f = static_cast<float>(i) / last;
        strip[i] = {.position = useWorldSpace ? points_[i] : t.TransformPoint(points_[i]),
                    .width = glm::mix(startWidth, endWidth, f),
                    .color = glm::mix(startColor, endColor, f)};
    }
    // An assigned material wins outright; blend only picks between the shared ones when there is
    // none.
    const Material& m = material != nullptr ? *material : *Materials::LineMaterial(blend);
    detail::AppendStrip(strip, m, GetGameObject().Layer(), sortingOrder, out);
}

void LineRenderer::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "useWorldSpace", useWorldSpace, ctx);
    ReadEnds(props, startWidth, endWidth, startColor, endColor, ctx);
    ReadBlend(props, blend, ctx);
    sortingOrder = ReadOrder(props, sortingOrder, ctx);
    // A present key replaces the whole list, and one that is not an array leaves it empty. Without
    // the key the existing points stay.
    if (auto it = props.find("positions"); it != props.end()) {
        points_.clear();
        if (!it->is_array()) ctx.Warn("'positions' is not an array; no points");
        for (const nlohmann::json& p : it->is_array() ? *it : nlohmann::json::array()) {
            glm::vec4 v(0.0f);
            // ReadVec4 looks its value up by key, so each bare point is wrapped in a small object
            // first. The fourth component is dropped when the point is stored.
            const nlohmann::json wrap = {{"p", p}};
            detail::ReadVec4(wrap, "p", v, ctx, 0.0f);
            points_.emplace_back(v);
        }
    }
}

// ---- TrailRenderer

void TrailRenderer::OnEnable() {
    ProceduralRenderer::OnEnable();
    points_.clear();  // a reactivated trail does not reach back to where it was switched off
}

void TrailRenderer::LateUpdate(const FrameTime& frame) {
    now_ = frame.timeSeconds;
    // Expiry runs before the emitting check, so the tail keeps shrinking after emission stops.
    std::erase_if(points_, [&](const Point& p) { return now_ - p.born >= time; });
    if (!emitting) return;
    const glm::vec3 here = GetTransform().Position();
    // The empty case comes first because back() needs a point. It also restarts the trail once
    // every old point has expired, even if the object has not moved.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now_});
    }
}

void TrailRenderer::AppendItems(const Camera& /*camera*/, std::vector<DrawItem>& out) const {
    if (points_.empty()) return;
    std::vector<detail::StripPoint> strip;
    strip.reserve(points_.size() + 1);
    // Keeps the division below valid when time is zero.
    const float life = std::max(time, 1e-4f);
    for (const Point& p : points_) {
        // 0 is newborn, 1 is expired. With time 0.5, a point born at 2.0 and drawn at 2.25 has age
        // 0.5, so widths 0.1 to 0 give 0.05.
        const float age = std::clamp(static_cast<float>(now_ - p.born) / life, 0.0f, 1.0f);
        strip.push_back(
            {p.position, glm::mix(startWidth, endWidth, age), glm::mix(startColor, endColor, age)});
    }
    // The head follows the object between added points.
    if (emitting) strip.push_back({GetTransform().Position(), startWidth, startColor});
    const Material& m = material != nullptr ? *material : *Materials::LineMaterial(blend);
    detail::AppendStrip(strip, m, GetGameObject().Layer(), sortingOrder, out);
}

void TrailRenderer::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "time", time, ctx);
    detail::ReadFloat(props, "minVertexDistance", minVertexDistance, ctx);
    detail::ReadBool(props, "emitting", emitting, ctx);
    ReadEnds(props, startWidth, endWidth, startColor, endColor, ctx);
    ReadBlend(props, blend, ctx);
    sortingOrder = ReadOrder(props, sortingOrder, ctx);
}

}  // namespace engine
