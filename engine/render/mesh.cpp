/*
 * Builds triangle meshes from parameters and keeps their index lists and bounds consistent. The
 * Make functions work out dimensions and pass vertex and index lists to the patch, lathe and disc
 * helpers, which append, so a cylinder can gather three parts in one pair of lists. The finished
 * lists enter the Mesh constructor, where Validate drops bad triangles and computes the bounds;
 * SetGeometry takes the same path and then raises the version.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a grid patch: corner + u * (i / cols) + v * (j / rows), normal n. Clockwise front faces toward n.
void AddPatch(std::vector<Vertex>& vs, std::vector<std::uint32_t>& is, glm::vec3 corner, glm::vec3 u,
              glm::vec3 v, glm::vec3 n, int cols, int rows) {
    const auto base = static_cast<std::uint32_t>(vs.size());
    // Both loops include the far edge, giving (cols + 1) * (rows + 1) vertices: a 10 x 10 plane
    // has 121 vertices and 200 triangles. Both counts must be at least 1, since they are divisors.
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float s = static_cast<float>(i) / cols;
            const float t = static_cast<float>(j) / rows;
            vs.push_back({corner + u * s + v * t, n, {s, t}});
        }
    }
    // Pick the order that makes cross(b - a, c - a) agree with n.
    const bool flip = glm::dot(glm::cross(v, u), n) < 0.0f;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const std::uint32_t a = base + j * (cols + 1) + i;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + (cols + 1);
            const std::uint32_t d = c + 1;
            // Triangle a, c, b has edges v and then u, so it faces along cross(v, u). A quad with
            // u = +X, v = +Y and n = -Z gets -Z from that and needs no flip; a negative width
            // turns u around and selects the other order.
            if (!flip) {
                is.insert(is.end(), {a, c, b, b, c, d});
            } else {
                is.insert(is.end(), {a, b, c, b, d, c});
            }
        }
    }
}

// A surface of revolution around Y from rings of (radius, y, normal-in-the-XY-plane), with UV v along the
// rings.
void AddLathe(std::vector<Vertex>& vs, std::vector<std::uint32_t>& is, const std::vector<glm::vec3>& ringsRYV,
              const std::vector<glm::vec2>& normalsRY, int slices) {
    const auto base = static_cast<std::uint32_t>(vs.size());
    const int rings = static_cast<int>(ringsRYV.size());
    for (int r = 0; r < rings; ++r) {
        // The last column repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam and the index loop needs no wraparound.
        for (int s = 0; s <= slices; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / slices;
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            const glm::vec3 p(ringsRYV[r].x * ca, ringsRYV[r].y, ringsRYV[r].x * sa);
            const glm::vec3 n =
                glm::normalize(glm::vec3(normalsRY[r].x * ca, normalsRY[r].y, normalsRY[r].x * sa));
            vs.push_back({p, n, {static_cast<float>(s) / slices, ringsRYV[r].z}});
        }
    }
    // Rings must be listed from bottom to top, because the winding below relies on it. Where a
    // ring shrinks to a pole, one triangle of each quad collapses to almost no area but stays in
    // the list.
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            const std::uint32_t a = base + r * (slices + 1) + s;  // lower ring
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + (slices + 1);  // upper ring
            const std::uint32_t d = c + 1;
            // Angle grows from +X toward +Z: seen from outside in left-handed space that runs right to left.
            is.insert(is.end(), {a, c, b, b, c, d});
        }
    }
}

// Appends a flat cap as a triangle fan around a centre vertex. The rim gets vertices of its own,
// because their normals point along Y while a cylinder's side needs horizontal ones at the same
// positions.
void AddDisc(std::vector<Vertex>& vs, std::vector<std::uint32_t>& is, float radius, float y, bool up,
             int slices) {
    const auto center = static_cast<std::uint32_t>(vs.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    vs.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / slices;
        vs.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                      n,
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < slices; ++s) {
        const std::uint32_t a = center + 1 + s;
        const std::uint32_t b = a + 1;
        // Angle grows from +X toward +Z and cross(Z, X) is +Y, so the upward cap takes the later
        // rim point first.
        if (up) {
            is.insert(is.end(), {center, b, a});
        } else {
            is.insert(is.end(), {center, a, b});
        }
    }
}

}  // namespace

// Ids start at 1, and the atomic counter keeps them distinct when several threads create meshes.
std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), name_(std::move(name)) {
    Validate();
}

// id_ and version_ are not in the list, so their default initialisers run and a copy gets a new id
// and version 1. Declaring this constructor also leaves the class without a move constructor, so
// the temporaries that Primitive passes to make_shared are copied.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_),
      indices_(other.indices_),
      name_(other.name_),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_) {}

// The id stays the same, so whoever holds a copy of the geometry has to compare Version to see
// that it is stale.
void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Validate();
    ++version_;
}

void Mesh::Validate() {
    // A tail of one or two indices is cut without a warning: 8 indices become 6.
    indices_.resize(indices_.size() - indices_.size() % 3);
    std::vector<std::uint32_t> kept;
    kept.reserve(indices_.size());
    int dropped = 0;
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const std::size_t n = vertices_.size();
        // One corner out of range removes the whole triangle: with 4 vertices, 0 1 2 stays and 2 3
        // 4 is dropped.
        if (indices_[i] < n && indices_[i + 1] < n && indices_[i + 2] < n) {
            kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log::Warn("render: mesh '{}' has {} triangles with indices past its {} vertices; dropped", name_,
                  dropped, vertices_.size());
    }
    indices_ = std::move(kept);
    boundsMin_ = glm::vec3(0.0f);
    boundsMax_ = glm::vec3(0.0f);
    if (!vertices_.empty()) {
        // Starting from the first vertex, not from zero, keeps the origin out of the bounds of a
        // mesh that lies away from it. Vertices that no triangle uses count too; an empty mesh
        // keeps zero bounds.
        boundsMin_ = boundsMax_ = vertices_.front().position;
        for (const Vertex& v : vertices_) {
            boundsMin_ = glm::min(boundsMin_, v.position);
            boundsMax_ = glm::max(boundsMax_, v.position);
        }
    }
}

Mesh Mesh::MakeBox(glm::vec3 size) {
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, u, v;
    };
    const std::array<Face, 6> faces = {{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (toward a camera looking +Z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    }};
    for (const Face& f : faces) {
        const glm::vec3 u = f.u * size;
        const glm::vec3 v = f.v * size;
        // For size (2, 4, 6) the front face has its centre at (0, 0, -3), u = (2, 0, 0) and v =
        // (0, 4, 0), so the corner is (-1, -2, -3).
        const glm::vec3 corner = f.n * h - u * 0.5f - v * 0.5f;
        AddPatch(vs, is, corner, u, v, f.n, 1, 1);
    }
    return Mesh(std::move(vs), std::move(is), "Box");
}

Mesh Mesh::MakeSphere(float radius, int slices, int stacks) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    std::vector<glm::vec3> rings;
    std::vector<glm::vec2> normals;
    for (int k = 0; k <= stacks; ++k) {
        const float phi = -kPi / 2.0f + kPi * static_cast<float>(k) / stacks;
        rings.push_back({radius * std::cos(phi), radius * std::sin(phi), static_cast<float>(k) / stacks});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    AddLathe(vs, is, rings, normals, slices);
    Mesh mesh(std::move(vs), std::move(is), "Sphere");
    return mesh;
}

Mesh Mesh::MakeCapsule(float radius, float height, int slices, int capStacks) {
    slices = std::max(slices, 3);
    capStacks = std::max(capStacks, 1);
    // Height includes the caps: radius 0.5 and height 2 leave half = 0.5. A height below the
    // diameter gives 0, which makes a sphere, and total then falls back to the diameter.
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
    std::vector<glm::vec3> rings;
    std::vector<glm::vec2> normals;
    const float total = std::max(height, 2.0f * radius);
    auto add = [&](float r, float y, glm::vec2 n) {
        rings.push_back({r, y, (y + total * 0.5f) / total});
        normals.push_back(n);
    };
    for (int k = 0; k <= capStacks; ++k) {  // bottom cap, pole to equator
        const float phi = -kPi / 2.0f + (kPi / 2.0f) * static_cast<float>(k) / capStacks;
        add(radius * std::cos(phi), -half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)});
    }
    // The equator appears in both caps, at -half and at half; the lathe joins those two rings into
    // the straight wall.
    for (int k = 0; k <= capStacks; ++k) {  // top cap, equator to pole
        const float phi = (kPi / 2.0f) * static_cast<float>(k) / capStacks;
        add(radius * std::cos(phi), half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)});
    }
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    AddLathe(vs, is, rings, normals, slices);
    return Mesh(std::move(vs), std::move(is), "Capsule");
}

Mesh Mesh::MakeCylinder(float radius, float height, int slices) {
    slices = std::max(slices, 3);
    const float h = height * 0.5f;
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    AddLathe(vs, is, {{radius, -h, 0.0f}, {radius, h, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, slices);
    AddDisc(vs, is, radius, h, true, slices);
    AddDisc(vs, is, radius, -h, false, slices);
    return Mesh(std::move(vs), std::move(is), "Cylinder");
}

Mesh Mesh::MakePlane(glm::vec2 size, int cells) {
    cells = std::max(cells, 1);
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    AddPatch(vs, is, {-size.x * 0.5f, 0.0f, -size.y * 0.5f}, {size.x, 0, 0}, {0, 0, size.y}, {0, 1, 0}, cells,
             cells);
    return Mesh(std::move(vs), std::move(is), "Plane");
}

Mesh Mesh::MakeQuad(glm::vec2 size) {
    std::vector<Vertex> vs;
    std::vector<std::uint32_t> is;
    AddPatch(vs, is, {-size.x * 0.5f, -size.y * 0.5f, 0.0f}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, 1,
             1);
    return Mesh(std::move(vs), std::move(is), "Quad");
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // The order must match PrimitiveType, which indexes the array. The first call builds all six,
    // and the language guards that initialisation against concurrent callers.
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        std::make_shared<const Mesh>(MakeBox()),     std::make_shared<const Mesh>(MakeSphere()),
        std::make_shared<const Mesh>(MakeCapsule()), std::make_shared<const Mesh>(MakeCylinder()),
        std::make_shared<const Mesh>(MakePlane()),   std::make_shared<const Mesh>(MakeQuad()),
    };
    return meshes[static_cast<std::size_t>(type)];
}

std::optional<PrimitiveType> Mesh::PrimitiveFromName(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "box" || lower == "cube") return PrimitiveType::Box;
    if (lower == "sphere") return PrimitiveType::Sphere;
    if (lower == "capsule") return PrimitiveType::Capsule;
    if (lower == "cylinder") return PrimitiveType::Cylinder;
    if (lower == "plane") return PrimitiveType::Plane;
    if (lower == "quad") return PrimitiveType::Quad;
    return std::nullopt;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    static constexpr std::array<const char*, 6> names = {"Box",      "Sphere", "Capsule",
                                                         "Cylinder", "Plane",  "Quad"};
    return names[static_cast<std::size_t>(type)];
}

}  // namespace engine
