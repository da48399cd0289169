// engine/assets/bundle_format.h: the bundle container on disk, written by the builder and read by
// AssetBundle. Layout (little-endian): "BWAB" | u32 version | u32 entry count | u32 scene count |
//   entries: u8 kind, u32 name length, name, u32 data length, data   (the main asset first)
//   scenes:  u32 path length, path                                    (each names a scene entry)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

inline constexpr char kBundleMagic[4] = {'B', 'W', 'A', 'B'};
inline constexpr std::uint32_t kBundleVersion = 1;

struct BundleEntry {
    AssetKind kind = AssetKind::Bytes;
    std::string name;
    std::string data;
};

struct BundleContents {
    std::vector<BundleEntry> entries;     // the main asset first
    std::vector<std::string> scenePaths;  // names of Scene entries
};

// Serialises contents into container bytes.
[[nodiscard]] std::string WriteBundle(const BundleContents& contents);
// Parses container bytes; nullopt with the reason in error when anything is out of bounds or inconsistent.
[[nodiscard]] std::optional<BundleContents> ReadBundle(std::span<const std::uint8_t> bytes,
                                                       std::string& error);

}  // namespace engine
