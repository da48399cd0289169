// engine/nav/detail/recast_handles.h: owning wrappers for Recast's and Detour's allocations.
#pragma once

#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine::detail {

// One deleter serves all the handle types: overload resolution picks the free function that
// matches the pointer. Recast and Detour allocate through their own allocators, so plain delete
// would be wrong here.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// A new handle type needs its own overload in RecastDeleter.
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

}  // namespace engine::detail
