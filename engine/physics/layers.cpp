/*
 * Translates between layer names and indices by scanning one constant table. Mask building and the
 * resolver given to the asset reader both use the same name lookup, so code and content agree on a
 * name.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/assets/template_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct LayerRow {
    int index;
    // Views a string literal, so the view LayerName returns stays valid for the whole run.
    std::string_view name;
};

// The one table of layer names; indices are fixed because content stores them.
constexpr std::array<LayerRow, 17> kLayers = {{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore RayCast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Cartridge"},
    {9, "OBSystem"},
    {10, "FoeNpc"},
    {11, "FloorLand"},
    {12, "GrenadeBomb"},
    {13, "Ground"},
    {14, "FightGold"},
    {15, "MainUser"},
    {16, "FightWeaPon"},
    {17, "ShieldNpc"},
    {18, "PlayerArm"},
    {19, "NoHightShadow"},
}};

}  // namespace

std::optional<int> LayerFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const LayerRow& row : kLayers) {
        // The match is exact, including case and spaces: "ignore raycast" finds nothing.
        if (row.name == name) return row.index;
    }
    return std::nullopt;
}

std::string_view LayerName(int layer) {
    for (const LayerRow& row : kLayers) {
        if (row.index == layer) return row.name;
    }
    // Indices in the table's gaps, such as 3, end here.
    return {};
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (std::optional<int> layer = LayerFromName(name)) {
            // {"Default", "Water"} gives 1 | 16 = 17; repeating a name changes nothing.
            mask |= LayerBit(*layer);
        } else {
            Log::Warn("physics: layer '{}' is unknown; left out of the mask", name);
        }
    }
    return mask;
}

void InstallLayerNames() {
    SetLayerNameResolver([](std::string_view name) { return LayerFromName(name); });
}

}  // namespace engine
