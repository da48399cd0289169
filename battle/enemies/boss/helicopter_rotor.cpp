/*
 * Reads a spin axis and a rate from scene properties, then turns the object's local rotation a
 * little on each Update. Bad values leave the fields as they were, so the rotor still spins.
 */
#include "battle/enemies/boss/helicopter_rotor.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"

namespace game {

void HelicopterRotor::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("axis"); it != props.end()) {
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number()) {
            const glm::vec3 a((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
            // The axis must have unit length for angleAxis. A zero vector cannot be normalised, so
            // it is ignored without a warning.
            if (glm::length(a) > 1e-6f) axis = glm::normalize(a);
        } else {
            ctx.Warn("HelicopterRotor 'axis' is not three numbers; keeping up");
        }
    }
    if (const auto it = props.find("degreesPerSecond"); it != props.end()) {
        if (it->is_number() && std::isfinite(it->get<float>())) {
            degreesPerSecond = it->get<float>();
        } else {
            ctx.Warn("HelicopterRotor 'degreesPerSecond' is not a number; keeping the default");
        }
    }
}

void HelicopterRotor::Update(const engine::FrameTime& time) {
    engine::Transform& t = GetTransform();
    // At the default 1440 degrees per second, a frame of 1/60 s turns 24 degrees.
    const glm::quat step = glm::angleAxis(glm::radians(degreesPerSecond * time.deltaSeconds), axis);
    // Multiplying on the right applies the step about the object's own axis, not the parent's.
    t.SetLocalRotation(t.LocalRotation() * step);
}

}  // namespace game
