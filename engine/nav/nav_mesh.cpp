/*
 * Turns a baked blob into a live Detour mesh and answers simple questions about it. LoadFromBytes
 * checks the blob's own header, size and checksum, then has CheckTile compare the tile's counts
 * with its real length, and hands Detour a private copy of the tile. The getters read the header
 * of tile 0, the one tile such a mesh has. The mesh pointer is owned through Deleter, so it goes
 * back to Detour's own free function.
 */
#include "engine/nav/nav_mesh.h"

#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include "engine/core/log.h"
#include "engine/nav/detail/blob_format.h"

namespace engine {
namespace {

// Rounds up to a multiple of four, as Detour does for each block of a tile: 5 becomes 8, 8 stays
// 8.
constexpr std::size_t Align4(std::size_t x) {
    return (x + 3) & ~std::size_t{3};
}

// Detour lays a tile out from its header's counts without checking them against the data size; a tile whose
// counts promise more than it holds would be read past its end, so that is checked here first, along with the
// polygon and detail indices Detour follows without bounds checks.
const char* CheckTile(std::span<const std::uint8_t> tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "the tile is shorter than its header";
    // Copied out rather than cast, because the span may start at an address not aligned for the
    // struct.
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return "the tile is not a Detour tile";
    if (h.version != DT_NAVMESH_VERSION) return "the tile is of another Detour version";
    // Negative counts have to go before n() casts them, as they would turn into huge sizes. The
    // upper limits keep the size sums below from overflowing.
    if (h.polyCount <= 0 || h.vertCount <= 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0 ||
        h.polyCount > 1 << 20 || h.vertCount > 0xffff || h.maxLinkCount > 1 << 22 ||
        h.detailVertCount > 1 << 22 || h.detailTriCount > 1 << 22 || h.bvNodeCount > 1 << 22 ||
        h.offMeshConCount > 1 << 16 || h.detailMeshCount > h.polyCount) {
        return "the tile's counts are out of range";
    }
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    // The offsets follow Detour's block order: header, vertices, polygons, links, detail meshes,
    // detail vertices, detail triangles, BV nodes, off-mesh connections. Five vertices, for
    // example, take 5 * 12 = 60 bytes.
    const std::size_t polysAt = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount));
    const std::size_t detailAt =
        polysAt + Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount));
    const std::size_t needed = detailAt + Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                               Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
                               Align4(4 * n(h.detailTriCount)) + Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
                               Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    if (needed > tile.size()) return "the tile is shorter than its counts say";
    // The size check above is what keeps these reads inside the span, so it has to come first.
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, tile.data() + polysAt + sizeof(dtPoly) * n(i), sizeof p);
        if (p.vertCount > DT_VERTS_PER_POLYGON) return "a polygon has too many corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return "a polygon names a vertex that does not exist";
        }
    }
    for (int i = 0; i < h.detailMeshCount; ++i) {
        dtPolyDetail d;
        std::memcpy(&d, tile.data() + detailAt + sizeof(dtPolyDetail) * n(i), sizeof d);
        if (d.vertBase + d.vertCount > n(h.detailVertCount) || d.triBase + d.triCount > n(h.detailTriCount)) {
            return "a detail mesh reaches past the detail data";
        }
    }
    return nullptr;
}

}  // namespace

void NavMesh::Deleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMesh::NavMesh(std::unique_ptr<dtNavMesh, Deleter> mesh) : mesh_(std::move(mesh)) {}
// Moving hands over the pointer, so a moved-from NavMesh holds no mesh. It may be destroyed or
// assigned to, but its getters must not be called.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<NavMesh> NavMesh::LoadFromBytes(std::span<const std::uint8_t> bytes, std::string_view source) {
    const auto refuse = [&](const char* why) {
        Log::Warn("nav: '{}' is not a usable nav mesh: {}", source, why);
        return std::nullopt;
    };
    detail::NavBlobHeader header;
    if (bytes.size() < sizeof header) return refuse("it is shorter than its header");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, detail::kNavBlobMagic, 4) != 0)
        return refuse("it does not start with BNAV");
    if (header.version != detail::kNavBlobVersion) return refuse("it is of another format version");
    const std::span<const std::uint8_t> tile = bytes.subspan(sizeof header);
    // The match must be exact: extra bytes after the tile are refused as well as missing ones.
    if (header.dataSize != tile.size()) return refuse("its size does not match its header");
    if (header.checksum != detail::NavChecksum(tile)) return refuse("its checksum does not match");
    if (const char* why = CheckTile(tile)) return refuse(why);

    std::unique_ptr<dtNavMesh, Deleter> mesh(dtAllocNavMesh());
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!mesh || data == nullptr) {
        // Either allocation may be the one that failed. dtFree accepts null, and the unique_ptr
        // releases the mesh.
        dtFree(data);
        return refuse("out of memory");
    }
    // Detour keeps pointers into the tile data, while `bytes` is only borrowed from the caller, so
    // the mesh needs its own copy.
    std::memcpy(data, tile.data(), tile.size());
    // With DT_TILE_FREE_DATA the mesh frees the copy once it has taken the tile; on failure it is still ours.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        // If slot 0 already points at the copy, the mesh's destructor frees it, and freeing it
        // here too would be a double free. The const reference selects the public overload of
        // getTile.
        const dtNavMesh& built = *mesh;
        if (built.getMaxTiles() == 0 || built.getTile(0)->data != data) dtFree(data);
        return refuse("Detour refused the tile");
    }
    return NavMesh(std::move(mesh));
}

namespace {
// Null when the slot holds no tile; the getters then return zero values.
const dtMeshHeader* HeaderOf(const dtNavMesh& mesh) {
    const dtMeshTile* tile = mesh.getTile(0);
    return tile != nullptr ? tile->header : nullptr;
}
}  // namespace

int NavMesh::PolygonCount() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? h->polyCount : 0;
}

glm::vec3 NavMesh::BoundsMin() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? glm::vec3(h->bmin[0], h->bmin[1], h->bmin[2]) : glm::vec3(0.0f);
}

glm::vec3 NavMesh::BoundsMax() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? glm::vec3(h->bmax[0], h->bmax[1], h->bmax[2]) : glm::vec3(0.0f);
}

// This is the radius as set for the bake, not rounded to cells: 0.35 stays 0.35, although 0.15 m
// cells make the bake clear 3 cells, or 0.45 m.
float NavMesh::AgentRadius() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? h->walkableRadius : 0.0f;
}

float NavMesh::AgentHeight() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? h->walkableHeight : 0.0f;
}

float NavMesh::AgentMaxClimb() const {
    const dtMeshHeader* h = HeaderOf(*mesh_);
    return h != nullptr ? h->walkableClimb : 0.0f;
}

}  // namespace engine
