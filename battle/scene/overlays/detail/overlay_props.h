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
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        out = ctx.ResolveObject(path);
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        engine::GameObject* go = ctx.ResolveObject(path);
        out = go != nullptr ? &go->GetTransform() : nullptr;
    } else {
        out = ctx.ResolveComponent<T>(path);
    }
    if (out.Get() == nullptr) ctx.Warn(std::string("'") + key + "' names nothing usable: '" + path + "'");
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

// One warning for a field the component cannot work without; the copies inherit the empty field quietly.
template <class T>
void RequireRef(const engine::Handle<T>& ref, const char* key, const engine::ReadContext& ctx) {
    if (ref.Get() == nullptr) ctx.Warn(std::string("'") + key + "' is missing; this overlay stays inert");
}

}  // namespace game::overlay_detail
