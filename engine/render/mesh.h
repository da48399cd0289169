// engine/render/mesh.h: triangle meshes on the CPU and the generated primitives.
// Winding: seen from the front, triangles run clockwise (left-handed space), so cross(b - a, c - a) points
// out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name = "");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // The shared mesh of a primitive, built once. Sizes: box 1 x 1 x 1; sphere diameter 1; capsule and
    // cylinder 2 high, radius 0.5, along Y; plane 10 x 10 on XZ facing +Y; quad 1 x 1 on XY facing -Z.
    [[nodiscard]] static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // "Box"/"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad" (any case); nullopt otherwise.
    [[nodiscard]] static std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
    [[nodiscard]] static const char* PrimitiveName(PrimitiveType type);

    [[nodiscard]] static Mesh MakeBox(glm::vec3 size = glm::vec3(1.0f));
    [[nodiscard]] static Mesh MakeSphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    [[nodiscard]] static Mesh MakeCapsule(float radius = 0.5f, float height = 2.0f, int slices = 24,
                                          int capStacks = 8);
    [[nodiscard]] static Mesh MakeCylinder(float radius = 0.5f, float height = 2.0f, int slices = 24);
    [[nodiscard]] static Mesh MakePlane(glm::vec2 size = glm::vec2(10.0f), int cells = 10);
    [[nodiscard]] static Mesh MakeQuad(glm::vec2 size = glm::vec2(1.0f));

    [[nodiscard]] const std::vector<Vertex>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // Replaces the geometry; indices past the vertex count are dropped (with a warning) with their triangle.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] glm::vec3 BoundsMin() const { return boundsMin_; }
    [[nodiscard]] glm::vec3 BoundsMax() const { return boundsMax_; }

    // Process-unique; back ends key their GPU copies by it. Version bumps on every geometry change.
    [[nodiscard]] std::uint64_t Id() const { return id_; }
    [[nodiscard]] std::uint64_t Version() const { return version_; }

private:
    void Validate();
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::string name_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    std::uint64_t id_ = NextId();
    std::uint64_t version_ = 1;
    static std::uint64_t NextId();
};

}  // namespace engine
