// battle/scene/effects/json_fields.h: small readers for template properties: a wrong type logs and keeps
// the default.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game::effect_fields {

// An absent key leaves `out` untouched and logs nothing. The bool test comes before the integral
// one because bool is itself an integral type. For an int, 3 passes but 3.0 warns; for a float, 3
// and 3.5 both pass.
template <class T>
void Read(const nlohmann::json& props, const char* key, T& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string();
    } else if constexpr (std::is_integral_v<T>) {
        ok = it->is_number_integer();
    } else {
        ok = it->is_number();
    }
    if (!ok) {
        ctx.Warn(std::string("'") + key + "' has the wrong type; the default is kept");
        return;
    }
    out = it->template get<T>();
}

}  // namespace game::effect_fields
