/*
 * Reads a cover point's side from scene properties; without the key the side stays unchanged.
 */
#include "battle/player/player_markers.h"

#include <nlohmann/json.hpp>

namespace game {

void PlayerCoverPoint::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    const auto it = props.find("side");
    if (it == props.end()) return;
    // The type is tested first, because get<int> on a string would throw.
    if (it->is_number_integer() && (it->get<int>() == -1 || it->get<int>() == 1)) {
        side = static_cast<PlayerCoverSide>(it->get<int>());
    } else {
        ctx.Warn("PlayerCoverPoint.side is not -1 or 1; keeping Left");
    }
}

}  // namespace game
