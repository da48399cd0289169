/*
 * Holds the renderer lists of one caster and puts it on the service's enemy or player list in
 * Awake. The lists come either from explicit paths in the properties or from a search below the
 * object, as the flags decide. Properties must therefore be read before Awake, which is the only
 * place here that registers.
 */
#include "battle/scene/shadows/shadow_caster.h"

#include <nlohmann/json.hpp>

#include "battle/scene/shadows/shadow_caster_service.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

// A missing key leaves the list as it was, while a present key replaces it. The list is cleared
// before the type check, so a value that is not an array leaves it empty.
void ReadRenderers(const nlohmann::json& props, const char* key,
                   std::vector<engine::Handle<engine::MeshRenderer>>& out, const engine::ReadContext& ctx) {
    auto it = props.find(key);
    if (it == props.end()) return;
    out.clear();
    if (!it->is_array()) {
        ctx.Warn(std::string("'") + key + "' is not an array of paths; no renderers");
        return;
    }
    for (const nlohmann::json& path : *it) {
        if (!path.is_string()) {
            ctx.Warn(std::string("'") + key + "' holds a value that is not a path; skipped");
            continue;
        }
        if (auto* r = ctx.ResolveComponent<engine::MeshRenderer>(path.get<std::string>()))
            out.emplace_back(r);
    }
}

// Only a JSON boolean is accepted: 1 or "true" gives a warning and leaves the flag unchanged.
void ReadFlag(const nlohmann::json& props, const char* key, bool& out, const engine::ReadContext& ctx) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not true or false; keeping the default");
    }
}

}  // namespace

std::vector<engine::Handle<engine::MeshRenderer>> ShadowCaster::MeshRenderersBelow() const {
    std::vector<engine::Handle<engine::MeshRenderer>> out;
    for (engine::MeshRenderer* r : GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        out.emplace_back(r);
    }
    return out;
}

// Refreshes the lists only; it does not register the caster.
void ShadowCaster::CollectRenderers() {
    bodyRenderers.clear();  // TODO: skinned renderers, once characters have skinned meshes
    weaponRenderers = MeshRenderersBelow();
}

void ShadowCaster::Awake() {
    ShadowCasterService& service = ShadowCasterService::Instance();
    if (autoCollect) {
        weaponRenderers = MeshRenderersBelow();
        service.AddEnemyCaster(this);
    }
    // This test has to stay ahead of the player collection. With only playerAutoCollect set and no
    // listed renderers, the list is still empty here and the caster joins just the player list;
    // after the collection it would join the enemy list too. Explicitly listed weapon renderers do
    // put a player caster on both lists.
    if (!weaponRenderers.empty()) service.AddEnemyCaster(this);  // a second registration is ignored
    if (playerAutoCollect) {
        weaponRenderers = MeshRenderersBelow();
        service.AddPlayerCaster(this);
    }
}

void ShadowCaster::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadFlag(props, "largeCaster", largeCaster, ctx);
    ReadFlag(props, "autoCollect", autoCollect, ctx);
    ReadFlag(props, "playerAutoCollect", playerAutoCollect, ctx);
    ReadRenderers(props, "bodyRenderers", bodyRenderers, ctx);
    ReadRenderers(props, "weaponRenderers", weaponRenderers, ctx);
}

void ShadowCaster::RemapReferences(const engine::CloneMap& map) {
    for (auto& r : bodyRenderers) map.Remap(r);
    for (auto& r : weaponRenderers) map.Remap(r);
}

}  // namespace game
