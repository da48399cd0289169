// tools/level_gen/scene_writer.h: builds level-scene JSON out of primitives: named objects with a pose, a
// mesh, a colour, a layer and the matching collider.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace level_gen {

using Json = nlohmann::ordered_json;

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane };

// One primitive. size is the world size before rotation: box edges; sphere diameters; cylinder and
// capsule (diameter x, height, diameter z); plane (x, -, z) of its 10 x 10 mesh.
struct Prim {
    std::string name;
    Shape shape = Shape::Box;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec4 color{1.0f};
    std::string layer = "Default";
    bool collider = true;
    bool unlit = false;
};

// An empty object (a group or a marker) at a local pose.
[[nodiscard]] Json Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                          glm::vec3 rotation = glm::vec3(0.0f));
// A primitive with its MeshRenderer and, unless switched off, its collider.
[[nodiscard]] Json Primitive(const Prim& prim);
[[nodiscard]] Json Vec(glm::vec3 v);
[[nodiscard]] Json Color(glm::vec4 c);
// Appends child to parent's "children" and returns the stored child.
Json& AddChild(Json& parent, Json child);
void AddComponent(Json& object, Json component);
// An sRGB-ish 0..255 colour as 0..1.
[[nodiscard]] glm::vec4 Rgb(int r, int g, int b, float a = 1.0f);

}  // namespace level_gen
