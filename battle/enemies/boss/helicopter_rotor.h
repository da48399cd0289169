// battle/enemies/boss/helicopter_rotor.h: spins its object about one local axis at a fixed rate (the
// helicopter's main and tail rotors). Content only: no game logic reads it.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace game {

class HelicopterRotor final : public engine::ComponentBase<HelicopterRotor, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "HelicopterRotor"; }
    // Keys: "axis" [x, y, z] (local), "degreesPerSecond".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void Update(const engine::FrameTime& time) override;

    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 1440.0f;
};

}  // namespace game
