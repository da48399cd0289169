// battle/player/camera/rig_math.h: the small vector and rotation steps the camera rig moves by. Every
// interpolation factor is clamped to [0, 1], so a long frame or slow motion never overshoots the target.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::rig_math {

[[nodiscard]] float Clamp01(float t);
// Moves from current toward target by at most maxDistance; lands exactly on the target.
[[nodiscard]] glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Spherical interpolation of two vectors: the direction turns and the length changes linearly.
[[nodiscard]] glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t);
// Spherical interpolation of rotations with t clamped to [0, 1].
[[nodiscard]] glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// Turns from toward to by at most maxDegrees.
[[nodiscard]] glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Linear interpolation with t clamped to [0, 1].
[[nodiscard]] float Lerp(float from, float to, float t);

}  // namespace game::rig_math
