/*
 * Bakes triangle soup into a single-tile Detour blob. Build checks its input, sorts the triangles
 * into walkable and blocking ones, and rasterises both into a voxel height field. It then runs
 * Recast's stages in order, from filtered voxels through regions and outlines to polygons with
 * height detail, and packs the result as a Detour tile wrapped for loading. Each stage reads what
 * the one before it made, so their order is fixed. A failure at any checked step logs a reason and
 * returns an empty vector.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <cmath>
#include <span>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include "engine/core/log.h"
#include "engine/nav/detail/blob_format.h"
#include "engine/nav/detail/recast_handles.h"

namespace engine {
namespace {

using detail::RecastPtr;

// Has to equal the constant of the same name in navigation.cpp. If the bits differed, the query
// filter there would reject every polygon baked here.
constexpr unsigned short kWalkableFlag = 1;  // the one polygon flag every query filter includes

// Recast keeps the top span's area; where a walkable and a blocking span meet within `flagMergeThr` the
// walkable one wins. Walkable triangles go in first so a blocking box standing on a floor always caps it.
void SplitBySurface(const NavGeometry& g, const NavBuildSettings& s, std::vector<int>& walkTris,
                    std::vector<int>& blockTris) {
    // The slope limit as the smallest upward part of a unit normal: 40 degrees gives about 0.766.
    const float minUp = std::cos(s.agentMaxSlopeDegrees * 3.14159265f / 180.0f);
    for (std::size_t t = 0; t < g.surfaces.size(); ++t) {
        const glm::vec3& a = g.vertices[g.indices[t * 3]];
        const glm::vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const glm::vec3& c = g.vertices[g.indices[t * 3 + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // n.y / len is the cosine of the slope. A level floor gives 1 and passes, a 45 degree ramp
        // gives 0.707 and fails at the 40 degree limit, and a box's underside gives -1. The length
        // test avoids dividing by zero for triangles without area. Triangles that fail still go in
        // as blocking ones, so they remain obstacles.
        const bool flatEnough = len > 0.0f && n.y / len > minUp;
        std::vector<int>& out = g.surfaces[t] == NavSurface::Walkable && flatEnough ? walkTris : blockTris;
        out.insert(out.end(), {static_cast<int>(g.indices[t * 3]), static_cast<int>(g.indices[t * 3 + 1]),
                               static_cast<int>(g.indices[t * 3 + 2])});
    }
}

rcConfig MakeConfig(const NavBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Rounding leans towards the stricter result. Height and radius round up so that agents get at
    // least the clearance asked for, and climb rounds down so that no step is higher than allowed.
    // The defaults give 18 cells of height, 4 of climb and 3 of radius (0.35 / 0.15 = 2.33).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Areas are divided by the area of one cell: 1 square metre at 0.15 m cells is 1 / 0.0225, cut
    // to 44 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Turns cells into metres, 6 * 0.15 = 0.9 by default; a spacing below 0.9 cells switches
    // sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and cell size set above to work out the grid's width and height.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// MakeConfig divides by both cell sizes, so they must be kept away from zero. A NaN in one of
// these fields fails its comparison and is refused too.
bool SettingsAreSane(const NavBuildSettings& s) {
    return s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
           s.agentMaxClimb >= 0.0f && s.agentMaxSlopeDegrees > 0.0f && s.agentMaxSlopeDegrees < 90.0f;
}

}  // namespace

std::vector<std::uint8_t> NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                NavBuildReport* report) {
    const char* why = nullptr;
    // Has to come first, as SplitBySurface follows the indices without bounds checks.
    if (!geometry.IsValid(&why)) {
        Log::Warn("nav: cannot bake: {}", why);
        return {};
    }
    if (!SettingsAreSane(settings)) {
        Log::Warn("nav: cannot bake: the build settings are out of range");
        return {};
    }
    std::vector<int> walkTris;
    std::vector<int> blockTris;
    SplitBySurface(geometry, settings, walkTris, blockTris);
    if (walkTris.empty()) {
        Log::Warn("nav: cannot bake: no walkable triangle ({} triangles given)", geometry.TriangleCount());
        return {};
    }

    // Recast wants a flat float array; this relies on glm::vec3 being three packed floats.
    const auto* verts = reinterpret_cast<const float*>(geometry.vertices.data());
    const int nverts = static_cast<int>(geometry.vertices.size());
    float bmin[3];
    float bmax[3];
    // Blocking vertices count towards the bounds too, so obstacles beyond the floors enlarge the
    // grid.
    rcCalcBounds(verts, nverts, bmin, bmax);
    const rcConfig cfg = MakeConfig(settings, bmin, bmax);
    // Multiplied in 64 bits, since the product of two large ints could overflow. The limit equals
    // 2000 x 2000 cells, or 300 x 300 m at the default cell size.
    if (static_cast<long long>(cfg.width) * cfg.height > 4'000'000) {
        Log::Warn("nav: cannot bake: the level spans {} x {} cells; use a larger cell size", cfg.width,
                  cfg.height);
        return {};
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Warn("nav: cannot bake: out of memory for the height field");
        return {};
    }
    // One area id per triangle; RC_NULL_AREA marks the voxels a triangle covers as not walkable.
    const std::vector<unsigned char> walkAreas(walkTris.size() / 3, RC_WALKABLE_AREA);
    const std::vector<unsigned char> blockAreas(blockTris.size() / 3, RC_NULL_AREA);
    bool ok = rcRasterizeTriangles(&ctx, verts, nverts, walkTris.data(), walkAreas.data(),
                                   static_cast<int>(walkAreas.size()), *solid, cfg.walkableClimb);
    if (ok && !blockTris.empty()) {
        ok = rcRasterizeTriangles(&ctx, verts, nverts, blockTris.data(), blockAreas.data(),
                                  static_cast<int>(blockAreas.size()), *solid, cfg.walkableClimb);
    }
    if (!ok) {
        Log::Warn("nav: cannot bake: rasterising the triangles failed");
        return {};
    }
    // Low blocking boxes are deliberately not turned into steps: agents never stand on scenery.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    // Drops walkable spans with too little headroom, 18 voxels or 1.8 m by default. This must
    // happen before the compact field is built, which takes in just the spans still walkable.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Warn("nav: cannot bake: building the compact height field failed");
        return {};
    }
    // The later stages read the compact field, so the larger solid one can be released early.
    solid.reset();
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // The || chain stops at the first failure, so no stage runs on incomplete input. Erosion comes
    // first so that regions already keep the agent radius clear, and the distance field must exist
    // before regions are grown from it. The border size is 0 because the level is one tile.
    if (!contours || !pmesh || !dmesh || !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Warn("nav: cannot bake: building regions, outlines or polygons failed");
        return {};
    }
    if (pmesh->npolys == 0) {
        Log::Warn("nav: cannot bake: nothing is left to walk on once the agent radius is kept clear");
        return {};
    }
    // Polygons store corners as 16-bit indices, with 0xffff reserved to mean no vertex.
    if (pmesh->nverts >= 0xffff) {
        Log::Warn("nav: cannot bake: {} vertices is more than one tile holds", pmesh->nverts);
        return {};
    }
    // Recast leaves the flags for the caller to fill in, and a polygon without a flag would be
    // skipped by queries.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    // Recast rounds a surface up to the top of its voxel, so the mesh floats up to a cell height or so above
    // the geometry. Half a cell down trims that, so agents' feet stay near the floors they walk on.
    const float drop = cfg.ch * 0.5f;
    // Detail vertices are in world units and are shifted one by one. Polygon vertices are stored
    // as cell steps from bmin, so moving the box moves them along. Both need the same shift, 0.05
    // m for 0.1 m cells.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= drop;
    pmesh->bmin[1] -= drop;
    pmesh->bmax[1] -= drop;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets Detour find the polygons near a point without testing each one.
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        Log::Warn("nav: cannot bake: Detour refused the polygon mesh");
        return {};
    }
    std::vector<std::uint8_t> blob =
        detail::WrapNavTile(std::span<const std::uint8_t>(tileData, static_cast<std::size_t>(tileSize)));
    // The tile is Detour's allocation and needs dtFree, but not before `blob` holds its own bytes.
    dtFree(tileData);
    // Filled in on success alone. Recast calls the grid's z extent its height, hence gridDepth.
    if (report != nullptr) {
        *report = {.polygons = pmesh->npolys,
                   .vertices = pmesh->nverts,
                   .gridWidth = cfg.width,
                   .gridDepth = cfg.height};
    }
    return blob;
}

}  // namespace engine
