// engine/nav/detail/blob_format.h: the frame around a baked Detour tile: magic, version, size and checksum,
// so a truncated or damaged file is refused before Detour reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine::detail {

inline constexpr char kNavBlobMagic[4] = {'B', 'N', 'A', 'V'};
inline constexpr std::uint32_t kNavBlobVersion = 1;

struct NavBlobHeader {
    char magic[4];
    std::uint32_t version;
    std::uint32_t dataSize;  // bytes of tile data after this header
    std::uint32_t checksum;  // FNV-1a of the tile data
};
static_assert(sizeof(NavBlobHeader) == 16);

inline std::uint32_t NavChecksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

inline std::vector<std::uint8_t> WrapNavTile(std::span<const std::uint8_t> tile) {
    NavBlobHeader header{};
    std::memcpy(header.magic, kNavBlobMagic, 4);
    header.version = kNavBlobVersion;
    header.dataSize = static_cast<std::uint32_t>(tile.size());
    header.checksum = NavChecksum(tile);
    std::vector<std::uint8_t> blob(sizeof header + tile.size());
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, tile.data(), tile.size());
    return blob;
}

}  // namespace engine::detail
