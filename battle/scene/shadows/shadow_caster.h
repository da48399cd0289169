// battle/scene/shadows/shadow_caster.h: marks a character's or weapon's renderers as shadow casters and
// registers them with the ShadowCasterService when it is created.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class ShadowCaster final : public engine::ComponentBase<ShadowCaster, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ShadowCaster"; }

    // The size flag; nothing in the game depends on it.
    [[nodiscard]] bool IsLargeCaster() const { return largeCaster; }
    // Body renderers <- the skinned renderers at or below the object (our characters have none, so the list
    // comes out empty); weapon renderers <- every mesh renderer at or below it, inactive ones too.
    void CollectRenderers();

    bool largeCaster = false;
    std::vector<engine::Handle<engine::MeshRenderer>> bodyRenderers;
    std::vector<engine::Handle<engine::MeshRenderer>> weaponRenderers;
    // TODO: a collider whose bounds stand for the caster, once colliders exist; only the explicit
    // drawing path (not built) would read it.
    bool autoCollect = false;        // collect the renderers and register as an enemy-side caster
    bool playerAutoCollect = false;  // collect the renderers and register as a player caster

    // Keys: "largeCaster", "autoCollect", "playerAutoCollect", "bodyRenderers" and "weaponRenderers"
    // (child paths of objects with a MeshRenderer).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // Registration happens here, once, when the object is first active.
    void Awake() override;

private:
    [[nodiscard]] std::vector<engine::Handle<engine::MeshRenderer>> MeshRenderersBelow() const;
};

}  // namespace game
