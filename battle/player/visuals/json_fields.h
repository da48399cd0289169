// battle/player/visuals/json_fields.h: small readers for template properties: a wrong type or a missing
// child logs and keeps the default.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/handle.h"

namespace game::visual_fields {

inline void ReadFloat(const nlohmann::json& props, const char* key, float& out,
                      const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_number()) {
        ctx.Warn(std::string("'") + key + "' is not a number; the default is kept");
        return;
    }
    out = it->get<float>();
}

inline void ReadBool(const nlohmann::json& props, const char* key, bool& out,
                     const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_boolean()) {
        ctx.Warn(std::string("'") + key + "' is not true or false; the default is kept");
        return;
    }
    out = it->get<bool>();
}

// A child path of the template resolved to its component of type T.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("'") + key + "' is not a child path; ignored");
        return;
    }
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

}  // namespace game::visual_fields
