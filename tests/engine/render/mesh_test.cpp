/*
 * Checks mesh geometry as plain data, with no graphics context. The built-in shapes come from
 * Mesh::Primitive and are tested for size, unit normals, texture range and winding. Hand-made
 * vertices then show how a Mesh filters bad indices and raises its version when the geometry
 * changes. Primitives are shared objects, so the cases here only read them.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Expected corners of a shape's bounding box in its own space; the capsule, for one, is 1 wide and
// 2 tall.
struct PrimitiveCase {
    PrimitiveType type;
    glm::vec3 min;
    glm::vec3 max;
};

TEST(Mesh, PrimitivesAreClosedUnderTheirBoundsWithOutwardClockwiseTriangles) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(Mesh::PrimitiveName(c.type));
        const Mesh& mesh = *Mesh::Primitive(c.type);
        ASSERT_FALSE(mesh.Indices().empty());
        ASSERT_EQ(mesh.Indices().size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.BoundsMin()[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(mesh.BoundsMax()[axis], c.max[axis], 1e-4f);
        }
        for (const Vertex& v : mesh.Vertices()) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        int wrongWay = 0;
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const Vertex& a = mesh.Vertices()[mesh.Indices()[i]];
            const Vertex& b = mesh.Vertices()[mesh.Indices()[i + 1]];
            const Vertex& cc = mesh.Vertices()[mesh.Indices()[i + 2]];
            // The order of the corners decides which way this vector points. With a (0,0,0), b
            // (0,1,0) and c (1,0,0) it is (0,0,-1), which agrees with normals facing -Z: the dot
            // product with their sum is 3. Swapping b and c gives -3, and the triangle is counted
            // as wrong.
            const glm::vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
            // With almost no area the cross product is too short to give a reliable direction, so
            // the triangle is not judged.
            if (glm::length(face) < 1e-7f) continue;  // pole slivers
            // The sum needs no normalising, since just the sign of the dot product is used.
            const glm::vec3 normal = a.normal + b.normal + cc.normal;
            if (glm::dot(face, normal) <= 0.0f) ++wrongWay;
        }
        // The GL back end culls counter-clockwise faces; any triangle wound the other way vanishes on screen.
        EXPECT_EQ(wrongWay, 0);
    }
}

TEST(Mesh, NormalsOfRoundShapesPointAwayFromTheAxis) {
    const Mesh& sphere = *Mesh::Primitive(PrimitiveType::Sphere);
    // The sphere is centred on the origin, so a vertex position doubles as the outward direction.
    for (const Vertex& v : sphere.Vertices()) {
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    for (const Vertex& v : quad.Vertices())
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));  // faces a camera looking +Z
}

TEST(Mesh, TrianglesWithIndicesPastTheVerticesAreDroppedWithAWarning) {
    LogCapture log;
    std::vector<Vertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    // Read in threes, {0, 1, 2} stays, {0, 1, 7} goes as a whole because three vertices end at
    // index 2, and {2, 1} is too short to be a triangle.
    Mesh mesh(vertices, {0, 1, 2, 0, 1, 7, 2, 1}, "broken");  // one bad triangle and a stray pair
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "broken"));

    const std::uint64_t version = mesh.Version();
    mesh.SetGeometry(vertices, {2, 1, 0});
    EXPECT_GT(mesh.Version(), version);  // back ends upload again
}

TEST(Mesh, PrimitiveNamesReadInAnyCase) {
    EXPECT_EQ(Mesh::PrimitiveFromName("Cube"), PrimitiveType::Box);
    EXPECT_EQ(Mesh::PrimitiveFromName("box"), PrimitiveType::Box);
    EXPECT_EQ(Mesh::PrimitiveFromName("CAPSULE"), PrimitiveType::Capsule);
    EXPECT_EQ(Mesh::PrimitiveFromName("Quad"), PrimitiveType::Quad);
    // An unknown name gives nullopt rather than a default shape, which leaves the fallback to the
    // caller.
    EXPECT_EQ(Mesh::PrimitiveFromName("teapot"), std::nullopt);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));  // shared
}

}  // namespace
}  // namespace engine
