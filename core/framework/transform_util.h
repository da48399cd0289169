// core/framework/transform_util.h: small transform helpers, and parking: hiding a pooled object by moving it
// far away instead of deactivating it (reactivation would rerun its enable hooks and rebuild its state).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "core/framework/body_value.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game::TransformUtil {

// Where parked objects wait, in local space.
inline constexpr glm::vec3 kParkedPosition{50000.0f, 50000.0f, 50000.0f};
// The battle overlays park their markers on the screen plane instead (z stays 0).
inline constexpr glm::vec3 kOverlayParkedPosition{50000.0f, 50000.0f, 0.0f};

// Local position (0, 0, 0), rotation identity, scale (1, 1, 1).
void ResetLocal(engine::Transform& transform);

// active: local position (0, 0, 0); inactive: kParkedPosition. The object stays active either way.
void SetParked(engine::GameObject& object, bool active);
// Whether the local position is exactly kParkedPosition.
[[nodiscard]] bool IsParked(const engine::GameObject& object);

// Replace one component of the local position, or the x of the local scale.
void SetLocalX(engine::Transform& transform, float x);
void SetLocalY(engine::Transform& transform, float y);
void SetLocalZ(engine::Transform& transform, float z);
void SetLocalScaleX(engine::Transform& transform, float x);

// Null-safe calls for the engine's event actions; true when the action ran.
bool InvokeSafe(const std::function<void()>& action);
bool InvokeSafeDouble(const std::function<void(double)>& action, double value);
bool InvokeSafeObject(const std::function<void(const BodyValue&)>& action, const BodyValue& value);

}  // namespace game::TransformUtil
