// battle/player/battle_camera_rig.h: the battle camera rig. Level scenes carry one as a holder of their
// per-scene camera values; the area scan copies those values out and destroys the carrier.
// TODO: the rig's following, aiming, zoom and recoil behaviour is missing; only the per-scene values exist.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace game {

// The values a level scene sets for its battle camera. Angles in degrees.
struct SceneCameraParams {
    float leftYawOffset = 10.0f;    // added to the yaw on the left side of cover (side <= 0)
    float rightYawOffset = -10.0f;  // added on the right side (side > 0)
    glm::vec3 initialRotation{0.0f};
    glm::vec2 yawLimits{-35.0f, 35.0f};    // minimum, maximum
    glm::vec2 pitchLimits{15.0f, -25.0f};  // maximum first (positive looks down), minimum second
    float bossPitchTarget = -12.5f;
    glm::vec3 bossPositionTarget{0.0f};

    friend bool operator==(const SceneCameraParams&, const SceneCameraParams&) = default;
};

class BattleCameraRig final : public engine::ComponentBase<BattleCameraRig> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleCameraRig"; }

    SceneCameraParams params;

    // Keys: "leftYawOffset", "rightYawOffset", "initialRotation" [x,y,z], "yawLimits" [min,max],
    // "pitchLimits" [max,min], "bossPitchTarget", "bossPositionTarget" [x,y,z]. Bad values keep the default.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

}  // namespace game
