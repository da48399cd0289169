// battle/scene/shadows/shadow_layers.h: the layers the shadows draw from and onto.
#pragma once

#include <cstdint>

namespace game::ShadowLayers {

// TODO: read these from the engine's named layer table once it exists; the numbers are its entries.
inline constexpr int kOBSystem = 9;        // cover obstacles: receive shadows
inline constexpr int kFloorLand = 11;      // floors and ramps: receive shadows
inline constexpr int kFightGold = 14;      // casters
inline constexpr int kNoHightShadow = 19;  // casters

[[nodiscard]] constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}
// Every layer except the two receiving ones: what a shadow projector ignores.
inline constexpr std::uint32_t kReceiverMask = ~(Bit(kFloorLand) | Bit(kOBSystem));
// What the shadow camera draws.
inline constexpr std::uint32_t kCasterMask = Bit(kNoHightShadow) | Bit(kFightGold);

}  // namespace game::ShadowLayers
