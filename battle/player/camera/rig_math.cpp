/*
 * Stateless steps that bring a position, vector or rotation closer to a target. Some take a
 * fraction of the way, others a largest step; RotateTowards turns its step into a fraction and
 * hands it to Slerp. Tiny lengths and angles are handled before any division by them.
 */
#include "battle/player/camera/rig_math.h"

#include <algorithm>
#include <cmath>

namespace game::rig_math {

namespace {
constexpr float kTiny = 1e-6f;
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The kTiny test also prevents dividing by zero. From 0 to 10 along x with maxDistance 4, the
    // result is 4.
    if (distance <= maxDistance || distance < kTiny) return target;
    return current + delta / distance * maxDistance;
}

glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t) {
    t = Clamp01(t);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kTiny || toLength < kTiny) return from + (to - from) * t;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = fromLength + (toLength - fromLength) * t;
    // Nearly parallel directions would divide by a sine close to zero, so they are blended
    // linearly.
    if (angle < 1e-4f) return (a + (b - a) * t) * length;
    const float s = std::sin(angle);
    if (s < kTiny) return from + (to - from) * t;  // opposite vectors: no single plane to turn in
    const glm::vec3 direction = (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / s;
    return direction * length;
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and maxDegrees 30 the fraction is 1/3; Slerp caps anything above 1.
    return Slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

}  // namespace game::rig_math
