// engine/nav/nav_mesh.h: a baked navigation mesh loaded into Detour. Move-only; the world's Navigation
// service holds the active one.
//   std::optional<NavMesh> mesh = NavMesh::LoadFromBytes(bytes, "Level_Factory.nav");
//   if (mesh) Navigation::Of(world).SetMesh(std::move(*mesh));
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

class dtNavMesh;

namespace engine {

class NavMesh {
public:
    // Loads a blob made by NavMeshBuilder::Build. nullopt, with one warning naming `source`, when the bytes
    // are truncated, damaged or of another format version.
    [[nodiscard]] static std::optional<NavMesh> LoadFromBytes(std::span<const std::uint8_t> bytes,
                                                              std::string_view source = "nav mesh");

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    [[nodiscard]] int PolygonCount() const;
    [[nodiscard]] glm::vec3 BoundsMin() const;
    [[nodiscard]] glm::vec3 BoundsMax() const;
    // The agent size the mesh was baked for, metres.
    [[nodiscard]] float AgentRadius() const;
    [[nodiscard]] float AgentHeight() const;
    [[nodiscard]] float AgentMaxClimb() const;

    // The Detour mesh, for the navigation module's own queries.
    [[nodiscard]] const dtNavMesh& Detour() const { return *mesh_; }

private:
    struct Deleter {
        void operator()(dtNavMesh* mesh) const;
    };
    explicit NavMesh(std::unique_ptr<dtNavMesh, Deleter> mesh);
    std::unique_ptr<dtNavMesh, Deleter> mesh_;
};

}  // namespace engine
