// engine/render/light.h: the directional light component and the scene's ambient light settings.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

class World;

enum class LightType { Directional };

// Shines along its transform's +Z. The renderer uses the first active one it finds.
class Light final : public ComponentBase<Light, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Light"; }
    LightType type = LightType::Directional;
    Color color{1.0f};
    float intensity = 1.0f;
    // Keys: "type" ("Directional"), "color" [r,g,b,a], "intensity".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Joins the world's render lists.
    void OnEnable() override;

private:
    friend class RenderSystem;
    RenderListSlot slot_;
};

// Per world (a world service): flat ambient light.
struct RenderSettings {
    Color ambientLight{0.5647f, 0.5647f, 0.5647f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 0.5f;  // kept for the game's settings; our shaders have no reflections
};
// The current world's settings (defaults when there is no world).
RenderSettings& CurrentRenderSettings();

}  // namespace engine
