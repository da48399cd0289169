/*
 * Moves baked lightmap placements between a component's recorded lists and the global
 * LightmapSettings. ReadProperties fills the lists from template JSON; when the object starts,
 * ApplySettings installs the bake's lightmaps and writes each renderer's placement under its
 * instance id, after which the component destroys itself. SaveLightmapData goes the other way,
 * from LightmapSettings into the lists. Element i of renderers, lightmapIndices and scaleOffsets
 * describes the same renderer, so the three must stay aligned.
 */
#include "core/services/lightmap_restorer.h"

#include <nlohmann/json.hpp>

#include "core/services/sprite_resource_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void LightmapSettings::Clear() {
    mode = LightmapsMode::NonDirectional;
    lightmaps.clear();
    placements.clear();
}

void LightmapBakeData::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (auto it = props.find("mode"); it != props.end() && it->is_number_integer()) {
        // Only 1 selects the directional mode; another integer, 2 say, gives NonDirectional, and a
        // missing or non-integer value leaves the mode as it was.
        mode = it->get<int>() == 1 ? LightmapsMode::CombinedDirectional : LightmapsMode::NonDirectional;
    }
    auto read = [&](const char* key, std::vector<std::shared_ptr<engine::Texture>>& into) {
        auto it = props.find(key);
        if (it == props.end() || !it->is_array()) return;
        for (const nlohmann::json& name : *it) {
            if (!name.is_string()) continue;
            std::shared_ptr<engine::Texture> tex = SpriteResourceSet::FindTexture(name.get<std::string>());
            if (!tex) ctx.Warn("lightmap texture \"" + name.get<std::string>() + "\" is not loaded");
            // A texture that was not found is still pushed, as null, so the names after it keep
            // their index: with b missing from a, b, c, the texture c stays at 2.
            into.push_back(tex);
        }
    };
    read("colorTextures", colorTextures);
    read("directionTextures", directionTextures);
}

void LightmapRestorer::ApplySettings() {
    // Without bake data the installed mode and lightmaps stay untouched. With it the whole list is
    // replaced, so the last one applied decides.
    if (LightmapBakeData* bake = bakeData.Get()) {
        std::vector<LightmapData> list;
        list.reserve(bake->colorTextures.size());
        for (std::size_t i = 0; i < bake->colorTextures.size(); ++i) {
            // Fewer direction textures than colour ones leaves the rest non-directional.
            list.push_back({bake->colorTextures[i],
                            i < bake->directionTextures.size() ? bake->directionTextures[i] : nullptr});
        }
        LightmapSettings::mode = bake->mode;
        LightmapSettings::lightmaps = std::move(list);
    }
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        engine::MeshRenderer* r = renderers[i].Get();
        if (r == nullptr) continue;
        LightmapSettings::Placement p;
        // A list shorter than renderers leaves the defaults for the rest: index -1 and
        // scale-offset (1, 1, 0, 0).
        if (i < lightmapIndices.size()) p.index = lightmapIndices[i];
        if (i < scaleOffsets.size()) p.scaleOffset = scaleOffsets[i];
        LightmapSettings::placements[r->GetInstanceID()] = p;
    }
}

void LightmapRestorer::SaveLightmapData() {
    renderers.clear();
    lightmapIndices.clear();
    scaleOffsets.clear();
    for (engine::MeshRenderer* r : GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderers.emplace_back(r);
        // Looked up with find, not [], so that recording adds no entries to the global map; a
        // renderer without one is saved with index -1.
        const auto it = LightmapSettings::placements.find(r->GetInstanceID());
        const LightmapSettings::Placement p =
            it != LightmapSettings::placements.end() ? it->second : LightmapSettings::Placement{};
        lightmapIndices.push_back(p.index);
        scaleOffsets.push_back(p.scaleOffset);
    }
}

void LightmapRestorer::Start() {
    ApplySettings();
    engine::Destroy(this);
}

void LightmapRestorer::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (auto it = props.find("renderers"); it != props.end() && it->is_array()) {
        for (const nlohmann::json& path : *it) {
            if (path.is_string())
                renderers.emplace_back(ctx.ResolveComponent<engine::MeshRenderer>(path.get<std::string>()));
        }
    }
    if (auto it = props.find("lightmapIndices"); it != props.end() && it->is_array()) {
        // A non-integer entry becomes -1 instead of being dropped, which keeps the later indices
        // in step.
        for (const nlohmann::json& v : *it)
            lightmapIndices.push_back(v.is_number_integer() ? v.get<int>() : -1);
    }
    if (auto it = props.find("scaleOffsets"); it != props.end() && it->is_array()) {
        for (const nlohmann::json& v : *it) {
            glm::vec4 so{1.0f, 1.0f, 0.0f, 0.0f};
            // Anything but a four-element array keeps (1, 1, 0, 0); inside one, a non-number
            // counts as 0, so [0.5, "x", 0, 0] gives (0.5, 0, 0, 0).
            if (v.is_array() && v.size() == 4) {
                for (std::size_t k = 0; k < 4; ++k)
                    so[static_cast<int>(k)] = v[k].is_number() ? v[k].get<float>() : 0.0f;
            }
            scaleOffsets.push_back(so);
        }
    }
    if (auto it = props.find("bakeData"); it != props.end() && it->is_string()) {
        bakeData = ctx.ResolveComponent<LightmapBakeData>(it->get<std::string>());
    }
}

}  // namespace game
