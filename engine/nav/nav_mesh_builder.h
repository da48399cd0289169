// engine/nav/nav_mesh_builder.h: bakes a navigation mesh from triangle soup into a blob that ships with a
// level.
//   const std::vector<std::uint8_t> blob = NavMeshBuilder::Build(geometry, {.agentRadius = 0.35f});
//   if (blob.empty()) { ... }  // the reason was logged
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.15f;              // horizontal voxel size, metres
    float cellHeight = 0.1f;             // vertical voxel size, metres
    float agentRadius = 0.35f;           // kept clear of blocking geometry and ledges, metres
    float agentHeight = 1.8f;            // headroom an agent needs, metres
    float agentMaxClimb = 0.4f;          // highest step an agent walks up, metres
    float agentMaxSlopeDegrees = 40.0f;  // steeper walkable triangles are not walked on
    float minRegionArea = 1.0f;          // islands smaller than this are dropped, square metres
    float mergeRegionArea = 6.0f;        // regions smaller than this merge with a neighbour, square metres
    float maxEdgeLength = 12.0f;         // longest outline edge, metres (0: no limit)
    float maxEdgeError = 1.3f;           // outline simplification, in cells
    float detailSampleDistance = 6.0f;   // height detail sampling, in cells (0: no detail)
    float detailMaxError = 1.0f;         // height detail error, in cell heights
};

struct NavBuildReport {
    int polygons = 0;
    int vertices = 0;
    int gridWidth = 0;  // voxel columns along x and z
    int gridDepth = 0;
};

class NavMeshBuilder {
public:
    // Bakes the geometry into a navigation mesh blob for NavMesh::LoadFromBytes. Empty when the geometry is
    // invalid, holds no walkable surface, or the bake fails; the reason is logged once.
    [[nodiscard]] static std::vector<std::uint8_t> Build(const NavGeometry& geometry,
                                                         const NavBuildSettings& settings = {},
                                                         NavBuildReport* report = nullptr);
};

}  // namespace engine
