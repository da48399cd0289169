// engine/nav/navigation.h: a world's navigation: the active nav mesh, path and position queries, and the
// per-frame step of its NavAgents (after Update, on scaled time, in the agents' creation order).
//   Navigation& nav = Navigation::Of(world);
//   nav.LoadMesh(bytes, "Level_Factory.nav");
//   if (nav.IsReachable(spawn, cover)) { ... }
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/nav/nav_mesh.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
class NavAgent;

enum class NavPathStatus {
    Complete,  // the path ends at the requested point
    Partial,   // the point cannot be reached; the path ends as near to it as the mesh allows
    Invalid,   // no mesh, or a path end is not on the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // start, the turns, end (on the mesh)
    [[nodiscard]] float Length() const;
};

class Navigation {
public:
    // The world's navigation (a world service). In the runtime's world it steps the agents once a frame,
    // after the behaviours' Update; elsewhere (unit tests) call Step.
    [[nodiscard]] static Navigation& Of(World& world);

    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // ---- The active mesh. Agents snap onto a new mesh at their next step or destination.
    void SetMesh(NavMesh mesh);
    // Loads a baked blob as the active mesh. False (one warning naming `source`) keeps the current mesh.
    bool LoadMesh(std::span<const std::uint8_t> bytes, std::string_view source = "nav mesh");
    void ClearMesh();
    [[nodiscard]] bool HasMesh() const { return mesh_.has_value(); }
    [[nodiscard]] const NavMesh* Mesh() const { return mesh_ ? &*mesh_ : nullptr; }

    // ---- Queries. Without a mesh they return nothing, Invalid or false.
    // The nearest point of the mesh within maxDistance metres of p (searched in a box of that half-size).
    [[nodiscard]] std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance = 2.0f);
    // A path between the mesh points nearest to `from` and `to` (see kSnapExtents).
    [[nodiscard]] NavPath FindPath(const glm::vec3& from, const glm::vec3& to);
    // True when a complete path joins the two points and ends within `tolerance` metres of `to`.
    [[nodiscard]] bool IsReachable(const glm::vec3& from, const glm::vec3& to, float tolerance = 0.5f);

    // ---- Agents.
    // Moves every enabled agent with a path once, in creation order. deltaSeconds is scaled time.
    void Step(float deltaSeconds);
    [[nodiscard]] std::size_t AgentCount() const;

    // How far from a point the mesh is searched for a path end or an agent's place, metres (half-extents).
    static constexpr glm::vec3 kSnapExtents{2.0f, 4.0f, 2.0f};

private:
    friend class NavAgent;
    struct Snap {
        std::uint64_t ref = 0;
        glm::vec3 point{0.0f};
    };
    std::optional<Snap> Nearest(const glm::vec3& p, const glm::vec3& halfExtents);
    NavPath Plan(const Snap& start, const glm::vec3& to);
    // Moves from (ref, from) toward `to` over the surface; returns the reached point on the mesh and its
    // polygon.
    Snap MoveOnSurface(std::uint64_t ref, const glm::vec3& from, const glm::vec3& to);
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    [[nodiscard]] std::uint32_t MeshGeneration() const { return generation_; }

    std::optional<NavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::uint32_t generation_ = 0;          // bumped with each mesh, so agents know their polygon is stale
    std::vector<Handle<NavAgent>> agents_;  // sorted by instance id: creation order
    std::shared_ptr<void> frameHook_;
    bool hookChecked_ = false;
};

}  // namespace engine
