/*
 * Simulates a chain of first children as damped springs in world space. OnEnable records the
 * chain, LateUpdate moves it each frame, and OnDisable restores the recorded local positions and
 * forgets the links.
 */
#include "engine/physics/spring_bone.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"

namespace engine {

void SpringBone::OnEnable() {
    links_.clear();
    for (Transform* t = GetTransform().GetChild(0); t != nullptr; t = t->GetChild(0)) {
        Link link;
        link.transform = t;
        link.restLocal = t->LocalPosition();
        link.position = t->Position();
        // World-space length, measured once here; LateUpdate holds the link to it.
        link.length = glm::length(t->Position() - t->Parent()->Position());
        links_.push_back(link);
    }
}

void SpringBone::OnDisable() {
    for (const Link& link : links_) {
        if (Transform* t = link.transform.Get()) t->SetLocalPosition(link.restLocal);
    }
    links_.clear();
}

void SpringBone::LateUpdate(const FrameTime& time) {
    const float dt = std::min(time.deltaSeconds, 1.0f / 20.0f);  // a long frame would overshoot the spring
    if (dt <= 0.0f) return;
    // Links run from parent to child, so each one sees its parent's position from this frame.
    for (Link& link : links_) {
        Transform* t = link.transform.Get();
        if (t == nullptr || t->Parent() == nullptr) continue;
        const Transform& parent = *t->Parent();
        const glm::vec3 rest = parent.TransformPoint(link.restLocal);
        const glm::vec3 accel = stiffness * (rest - link.position) - damping * link.velocity + gravity;
        // Velocity is updated before position, which keeps the spring steadier. With stiffness 60,
        // an offset of 0.1 accelerates by 6.
        link.velocity += accel * dt;
        link.position += link.velocity * dt;
        // Keep the link's length: it swings about its parent rather than stretching away.
        const glm::vec3 fromParent = link.position - parent.Position();
        const float len = glm::length(fromParent);
        // Avoids dividing by zero when link and parent coincide; zero-length links stay
        // unconstrained.
        if (len > 1e-6f && link.length > 0.0f)
            link.position = parent.Position() + fromParent * (link.length / len);
        t->SetPosition(link.position);
    }
}

void SpringBone::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "stiffness", stiffness, ctx);
    detail::ReadFloat(props, "damping", damping, ctx);
    detail::ReadVec3(props, "gravity", gravity, ctx);
    // Starts from the current state, so an absent key changes nothing.
    bool enabled = IsEnabled();
    detail::ReadBool(props, "enabled", enabled, ctx);
    if (enabled != IsEnabled()) SetEnabled(enabled);
}

}  // namespace engine
