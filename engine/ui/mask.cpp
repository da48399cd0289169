/*
 * Loads a mask's two flags from JSON; no clipping is done here, only the settings are filled.
 */
#include "engine/ui/mask.h"

#include <nlohmann/json.hpp>

#include "engine/ui/detail/json_read.h"

namespace engine {

void Mask::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "showMaskGraphic", showMaskGraphic, ctx);
    detail::ReadBool(props, "inverted", inverted, ctx);
}

}  // namespace engine
