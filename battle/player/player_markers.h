// battle/player/player_markers.h: the player's scene markers: the spawn point and the cover points the player
// moves between. Level scenes place them under their area object.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace game {

// Lean side of a player cover point; also the battle camera's side.
enum class PlayerCoverSide : int { Left = -1, Right = 1 };

// The area's player start point. No fields: its pose is the start pose (+Z faces the enemies).
class PlayerSpawnPoint final : public engine::ComponentBase<PlayerSpawnPoint, engine::Component> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PlayerSpawnPoint"; }
};

class PlayerCoverPoint final : public engine::ComponentBase<PlayerCoverPoint, engine::Component> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PlayerCoverPoint"; }

    PlayerCoverSide side = PlayerCoverSide::Left;

    // Keys: "side" (-1 Left, 1 Right). Any other value keeps Left with a warning.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

}  // namespace game
