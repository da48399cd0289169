// core/services/lightmap_restorer.h: level areas and templates carry their baked lightmap placement and
// reinstall it when they appear. The installed lightmaps and each renderer's placement are kept in
// LightmapSettings, where the renderer reads them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace game {

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

struct LightmapData {
    std::shared_ptr<engine::Texture> color;
    std::shared_ptr<engine::Texture> direction;  // may be empty
};

// The scene's global lightmaps and every renderer's placement in them.
struct LightmapSettings {
    struct Placement {
        int index = -1;
        glm::vec4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    };
    static inline LightmapsMode mode = LightmapsMode::NonDirectional;
    static inline std::vector<LightmapData> lightmaps;
    static inline std::map<int, Placement> placements;  // renderer instance id -> placement
    static void Clear();
};

struct LightmapEntry {
    std::string meshName;
    glm::vec4 position{0.0f};
    int lightmapIndex = -1;
    glm::vec4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

class LightmapBakeData final : public engine::ComponentBase<LightmapBakeData, engine::Component> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LightmapBakeData"; }
    std::vector<std::shared_ptr<engine::Texture>> directionTextures;
    std::vector<std::shared_ptr<engine::Texture>> colorTextures;
    LightmapsMode mode = LightmapsMode::NonDirectional;
    std::vector<LightmapEntry> entries;  // kept with the bake; nothing reads them
    // Keys: "mode" (int), "colorTextures", "directionTextures" (texture asset names).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

class LightmapRestorer final : public engine::ComponentBase<LightmapRestorer, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LightmapRestorer"; }
    std::vector<engine::Handle<engine::MeshRenderer>> renderers;
    std::vector<int> lightmapIndices;
    std::vector<glm::vec4> scaleOffsets;
    engine::Handle<LightmapBakeData> bakeData;

    // With bake data: the global lightmaps become one entry per colour texture (with the direction texture
    // of the same index, when there is one). Then every recorded renderer gets its placement back.
    void ApplySettings();
    // Records the renderers of the object and its children with their current placements (content tools).
    void SaveLightmapData();
    // Acts once, when its object starts, and is then gone.
    void Start() override;
    // Keys: "renderers" (child paths), "lightmapIndices", "scaleOffsets" ([[x,y,z,w]...]), "bakeData" (path).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

}  // namespace game
