// battle/scene/effects/effect_action.h: what code that wants an effect calls; it never touches templates.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/material.h"

namespace game {

// One kind of battle effect. Each action loads its template once and reuses idle copies; a spawn the action
// cannot serve (template not loaded, every copy busy) is dropped quietly.
class IEffectAction {
public:
    virtual ~IEffectAction() = default;
    virtual void SpawnAt(const glm::vec3& position) = 0;
    virtual void SpawnScaled(const glm::vec3& position, const glm::vec3& scale) = 0;
    virtual void SpawnScaledIndexed(const glm::vec3& position, const glm::vec3& scale, int index) = 0;
    virtual void SpawnTinted(const glm::vec3& position, const engine::Color& colour) = 0;
    // Destroys every copy the action made.
    virtual void Clean() = 0;
    virtual void SpawnRotated(const glm::vec3& position, const glm::vec3& scale,
                              const glm::quat& rotation) = 0;
};

}  // namespace game
