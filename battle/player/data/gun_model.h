// battle/player/data/gun_model.h: the component on every gun model: where shots and casings start, which
// slot it belongs to, and the tint that darkens it in dusk scenes.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class GunModel final : public engine::ComponentBase<GunModel, engine::Behaviour> {
public:
    static constexpr float kDayAlbedoFactor = 0.8f;
    static constexpr float kDuskAlbedoFactor = 0.5f;

    [[nodiscard]] const char* TypeName() const override { return "GunModel"; }

    // Tints the model for the scene's light, once it is built: a maximum-level model sets its material's
    // "_CAlbedoC" to the dusk or day factor; any other sets "_Color" to the dusk colour or white. A material
    // without the property keeps its look. The renderer is the first one among the children when unset.
    void ApplyDuskTint(bool isDusk);

    // Template keys: "muzzlePoint", "shellPoint", "meshRenderer" (child paths), "duskColor" [r, g, b, a],
    // "maxModel" (bool), "dayAlbedoFactor", "duskAlbedoFactor" (numbers).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // Filled by the player build.
    int gunId = 0;
    engine::Handle<engine::Transform> muzzlePoint;  // shots, the flash and tracers start here
    engine::Handle<engine::Transform> shellPoint;   // casings start here
    // The muzzle-flash and tracer-template behaviours of this gun; typed by the shot visuals that use them.
    engine::Handle<engine::Behaviour> muzzleFlash;
    engine::Handle<engine::Behaviour> bulletTracer;
    bool isMain = false;  // the model belongs to the main slot
    // Set on the template.
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Color duskColor{1.0f};
    bool isMaxModel = false;
    float dayAlbedoFactor = kDayAlbedoFactor;
    float duskAlbedoFactor = kDuskAlbedoFactor;
};

// Adds GunModel to the component registry, so templates can name it.
void RegisterGunModelComponent();

}  // namespace game
