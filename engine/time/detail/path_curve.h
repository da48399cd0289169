// engine/time/detail/path_curve.h: a polyline or Catmull-Rom curve through points, walked by arc length.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/time/tween.h"

namespace engine::detail {

class PathCurve {
public:
    PathCurve() = default;
    // resolution: samples per segment for the length table (at least 1; linear segments need only 1).
    PathCurve(std::vector<glm::vec3> points, PathKind kind, int resolution);

    // The point at the given fraction of the curve's length (clamped to [0, 1]).
    [[nodiscard]] glm::vec3 At(float fraction) const;
    [[nodiscard]] float Length() const { return samples_.empty() ? 0.0f : samples_.back().length; }

private:
    struct Sample {
        float length;  // from the start of the curve
        float param;   // segment index + t within it
    };
    [[nodiscard]] glm::vec3 Point(float param) const;

    std::vector<glm::vec3> points_;
    std::vector<Sample> samples_;
    PathKind kind_ = PathKind::Linear;
};

}  // namespace engine::detail
