// engine/render/projector.h: the projector component: casts its material through a box (orthographic) or a
// frustum along its +Z onto the renderers inside it. Each camera redraws those receivers with the material
// and the projector's matrix; the built-in material darkens them by the "_ShadowTex" texture's red channel.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

class Projector final : public ComponentBase<Projector, Behaviour> {
public:
    Projector();
    Projector(const Projector& other);
    [[nodiscard]] const char* TypeName() const override { return "Projector"; }

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the box's height (and width: the aspect ratio is 1), world units
    float fieldOfView = 60.0f;      // when not orthographic, vertical degrees
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    // Bit n set: objects on layer n receive nothing. Layers past 31 always receive.
    std::uint32_t ignoreLayers = 0;
    // What it casts. The default is this projector's own copy of a "Projector/Multiply" material with
    // "_ShadowTex" unset (which casts nothing) and "_ShadowStrength" 0.6.
    std::shared_ptr<Material> material;

    [[nodiscard]] bool IgnoresLayer(int layer) const;
    // World to the projector's clip space (x, y, z in -1..1 inside its volume).
    [[nodiscard]] glm::mat4 ViewProjectionMatrix() const;

    // Keys: "orthographic", "orthographicSize", "fieldOfView", "aspectRatio", "nearClipPlane",
    // "farClipPlane", "ignoreLayers" (mask), "shadowStrength".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Joins the world's render lists.
    void OnEnable() override;

    // A new material that darkens by "_ShadowTex" (what the default is a copy of).
    [[nodiscard]] static std::shared_ptr<Material> MakeShadowMaterial();

private:
    friend class RenderSystem;
    RenderListSlot slot_;
};

}  // namespace engine
