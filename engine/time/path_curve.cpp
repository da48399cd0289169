/*
 * Builds a table of cumulative length against curve parameter once, in the constructor, then uses
 * it to turn a fraction of the length into a position. At searches the table and interpolates a
 * parameter, and Point evaluates the line or spline there. This keeps motion even when points are
 * unevenly spaced; on curved segments the evenness depends on the resolution.
 */
#include "engine/time/detail/path_curve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {

PathCurve::PathCurve(std::vector<glm::vec3> points, PathKind kind, int resolution)
    : points_(std::move(points)), kind_(kind) {
    if (points_.empty()) return;
    const int perSegment = kind_ == PathKind::Linear ? 1 : std::clamp(resolution, 1, 1000);
    const int segments = static_cast<int>(points_.size()) - 1;
    // A single point yields just this sample, so the length is 0 and At returns that point.
    samples_.push_back({0.0f, 0.0f});
    glm::vec3 previous = points_.front();
    float length = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= perSegment; ++k) {
            const float param =
                static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(perSegment);
            const glm::vec3 p = Point(param);
            length += glm::distance(previous, p);
            previous = p;
            samples_.push_back({length, param});
        }
    }
}

glm::vec3 PathCurve::Point(float param) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (last <= 0) return points_.front();
    // The upper clamp makes the final parameter land on the last segment: with four points, 3.0
    // gives i = 2 and t = 1.
    const int i = std::clamp(static_cast<int>(std::floor(param)), 0, last - 1);
    const float t = std::clamp(param - static_cast<float>(i), 0.0f, 1.0f);
    const glm::vec3& p1 = points_[i];
    const glm::vec3& p2 = points_[i + 1];
    if (kind_ == PathKind::Linear) return p1 + (p2 - p1) * t;
    // The end points stand in for the missing neighbours, so the curve starts and stops on its end points.
    const glm::vec3& p0 = points_[std::max(i - 1, 0)];
    const glm::vec3& p3 = points_[std::min(i + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 PathCurve::At(float fraction) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    const float total = samples_.back().length;
    if (!(total > 0.0f)) return points_.front();  // every point in one place
    if (!(fraction > 0.0f)) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    const float want = fraction * total;
    // Lengths never decrease, as the binary search requires.
    const auto hi = std::lower_bound(samples_.begin(), samples_.end(), want,
                                     [](const Sample& s, float len) { return s.length < len; });
    if (hi == samples_.begin()) return points_.front();
    const auto lo = hi - 1;
    const float span = hi->length - lo->length;
    const float k = span > 0.0f ? (want - lo->length) / span : 0.0f;
    // For points at x = 0, 1 and 4, a fraction of 0.5 wants length 2. That lies a third of the way
    // from length 1 to 4, so the parameter is 1.33 and the result x = 2.
    return Point(lo->param + (hi->param - lo->param) * k);
}

}  // namespace engine::detail
