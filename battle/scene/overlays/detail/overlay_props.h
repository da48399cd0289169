// battle/scene/overlays/detail/overlay_props.h: reading the overlay components' template fields.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game::overlay_detail {

// A child path under key into a handle of T (a component, the Transform or the GameObject). A missing key
// keeps the handle; a bad one warns through the template's context and leaves it empty.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("'") + key + "' is not a child path");
        out.Reset();
        return;
    }
    const std::string path = it->get<std::string>();
    if constexpr (std::is_same_v<T, engine::GameObject> || std::is_same_v<T, engine::Transform>) {
        engine::GameObject* go = ctx.ResolveObject(path);
        if (go == nullptr) ctx.Warn(std::string("'") + key + "': reference '" + path + "' not found");
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            out = go;
        } else {
            out = go != nullptr ? &go->GetTransform() : nullptr;
        }
    } else {
        out = ctx.ResolveComponent<T>(path);  // warns itself when the path names nothing
    }
}

// A sprite name under key; nullptr when absent.
inline void ReadSprite(const nlohmann::json& props, const char* key, std::shared_ptr<engine::Sprite>& out,
                       const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("'") + key + "' is not a sprite name");
        return;
    }
    out = engine::FindUiSprite(it->get<std::string>());
}

// One warning for a field the component cannot work without when the template leaves it out (a bad value
// was reported as it was read); the copies inherit the empty field quietly.
template <class T>
void RequireRef(const nlohmann::json& props, const engine::Handle<T>& ref, const char* key,
                const engine::ReadContext& ctx) {
    if (ref.Get() == nullptr && !props.contains(key))
        ctx.Warn(std::string("'") + key + "' is missing; this overlay stays inert");
}

}  // namespace game::overlay_detail
