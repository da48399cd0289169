// engine/physics/layers.h: the named object layers (name <-> index) and layer masks built from names.
//   const std::uint32_t shot = engine::LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The index of a named layer, or nullopt for a name the table does not hold.
[[nodiscard]] std::optional<int> LayerFromName(std::string_view name);
// The name of a layer index, or "" for an unnamed or out-of-range index.
[[nodiscard]] std::string_view LayerName(int layer);
// One bit per named layer; unknown names are skipped with a warning.
[[nodiscard]] std::uint32_t LayerMask(std::initializer_list<std::string_view> names);
// The bit of one layer index (0 when out of range).
[[nodiscard]] constexpr std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}

// Lets templates and scenes write "layer": "FoeNpc" (installs the asset reader's layer-name resolver).
void InstallLayerNames();

}  // namespace engine
