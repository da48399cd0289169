// engine/render/mesh_renderer.h: draws a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"

namespace engine {

class MeshRenderer final : public ComponentBase<MeshRenderer, Behaviour> {
public:
    MeshRenderer() = default;
    // A copy shares the material until it asks for its own: copies of an object never edit each other.
    MeshRenderer(const MeshRenderer& other)
        : ComponentBase(other), mesh(other.mesh), material(other.material) {}
    [[nodiscard]] const char* TypeName() const override { return "MeshRenderer"; }

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;  // nullptr draws magenta, so a missing material is easy to spot

    // This renderer's own copy of its material, made on first call, so changing it leaves others alone.
    Material& OwnMaterial();

    // Keys: "mesh" (primitive name), "material" (built-in name), "shader", "color" [r,g,b,a],
    // "floats" {"_Threshold": 0, "_CAlbedoC": 1, ...}, "transparent" (bool), "renderQueue" (int).
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Joins the world's render lists.
    void OnEnable() override;

private:
    friend class RenderSystem;
    bool ownsMaterial_ = false;
    RenderListSlot slot_;
};

}  // namespace engine
