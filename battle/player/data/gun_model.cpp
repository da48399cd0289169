/*
 * Reads a gun model's settings from template JSON and later uses them to tint its material for
 * dusk or day. A missing key silently keeps the field's value, and a value of the wrong type is
 * reported through the read context and ignored. The tint expects the properties to have been read
 * already, since they choose which material property it writes.
 */
#include "battle/player/data/gun_model.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace game {

namespace {

constexpr const char* kAlbedoFactor = "_CAlbedoC";
constexpr const char* kColor = "_Color";

// A Transform is taken from the resolved object, any other type through a component lookup. A
// Transform path that finds no object leaves out as it was, while the component branch assigns
// whatever the lookup returns.
template <class T>
void ReadChildRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
                  const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("GunModel '") + key + "' is not a child path; left empty");
        return;
    }
    if constexpr (std::is_same_v<T, engine::Transform>) {
        if (engine::GameObject* go = ctx.ResolveObject(it->get<std::string>())) out = &go->GetTransform();
    } else {
        out = ctx.ResolveComponent<T>(it->get<std::string>());
    }
}

void ReadFloat(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("GunModel '") + key + "' is not a number; keeping its default");
    }
}

}  // namespace

void GunModel::ApplyDuskTint(bool isDusk) {
    // The renderer found is stored in the handle, so later calls skip the search while it stays
    // valid.
    if (meshRenderer.Get() == nullptr)
        meshRenderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr || renderer->material == nullptr) return;
    // Asked of the shared material first, so a model left alone keeps sharing it.
    if (isMaxModel) {
        if (!renderer->material->HasProperty(kAlbedoFactor)) return;
        renderer->OwnMaterial().SetFloat(kAlbedoFactor, isDusk ? duskAlbedoFactor : dayAlbedoFactor);
    } else {
        if (!renderer->material->HasProperty(kColor)) return;
        // Day writes white instead of skipping the step, so a model tinted earlier for dusk loses
        // that tint.
        renderer->OwnMaterial().SetColor(kColor, isDusk ? duskColor : engine::Color(1.0f));
    }
}

void GunModel::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadChildRef(props, "muzzlePoint", muzzlePoint, ctx);
    ReadChildRef(props, "shellPoint", shellPoint, ctx);
    ReadChildRef(props, "meshRenderer", meshRenderer, ctx);
    if (const auto it = props.find("duskColor"); it != props.end()) {
        // The size and all four elements are checked before anything is written, so one bad
        // element keeps the whole old colour. Integers count as numbers: [1, 0.5, 0.5, 1] is
        // accepted.
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
            duskColor = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                         (*it)[3].get<float>()};
        } else {
            ctx.Warn("GunModel 'duskColor' is not [r, g, b, a]; keeping white");
        }
    }
    if (const auto it = props.find("maxModel"); it != props.end()) {
        if (it->is_boolean()) {
            isMaxModel = it->get<bool>();
        } else {
            ctx.Warn("GunModel 'maxModel' is not a boolean; keeping false");
        }
    }
    ReadFloat(props, "dayAlbedoFactor", dayAlbedoFactor, ctx);
    ReadFloat(props, "duskAlbedoFactor", duskAlbedoFactor, ctx);
}

// Each handle field needs its line here, including the two that ReadProperties does not fill; one
// left out would not be carried over to the clone's own parts.
void GunModel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(muzzlePoint);
    map.Remap(shellPoint);
    map.Remap(muzzleFlash);
    map.Remap(bulletTracer);
    map.Remap(meshRenderer);
}

void RegisterGunModelComponent() {
    // The string is the name templates use for this component, so it has to match theirs exactly.
    engine::ComponentRegistry::Instance().Register<GunModel>("GunModel");
}

}  // namespace game
