/*
 * Edits local transforms, parks objects by position alone, and calls actions that may be unset.
 */
#include "core/framework/transform_util.h"

#include "core/framework/delegate_util.h"

namespace game::TransformUtil {

void ResetLocal(engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0.0f));
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

void SetParked(engine::GameObject& object, bool active) {
    // The earlier position is not remembered: an object at (3, 4, 0) that is parked and then
    // unparked returns to (0, 0, 0).
    object.GetTransform().SetLocalPosition(active ? glm::vec3(0.0f) : kParkedPosition);
}

bool IsParked(const engine::GameObject& object) {
    // Exact comparison works because SetParked stores this same constant. An object at
    // kOverlayParkedPosition has z 0 and does not count as parked.
    return object.GetTransform().LocalPosition() == kParkedPosition;
}

void SetLocalX(engine::Transform& transform, float x) {
    // Works on a copy, so nothing changes until it is written back whole.
    glm::vec3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void SetLocalY(engine::Transform& transform, float y) {
    glm::vec3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

void SetLocalZ(engine::Transform& transform, float z) {
    glm::vec3 p = transform.LocalPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}

void SetLocalScaleX(engine::Transform& transform, float x) {
    glm::vec3 s = transform.LocalScale();
    s.x = x;
    transform.SetLocalScale(s);
}

bool InvokeSafe(const std::function<void()>& action) {
    return DelegateUtil::InvokeIfSet(action);
}

bool InvokeSafeDouble(const std::function<void(double)>& action, double value) {
    return DelegateUtil::InvokeIfSetWithArg<double>(action, value);
}

bool InvokeSafeObject(const std::function<void(const BodyValue&)>& action, const BodyValue& value) {
    if (!action) return false;
    action(value);
    return true;
}

}  // namespace game::TransformUtil
