/*
 * Turns descriptions of primitives into ordered JSON objects that callers nest into a scene tree.
 * Primitive starts from the name and transform that Object writes, then adds a scale, a renderer
 * and perhaps a collider through AddComponent. Vectors and colours pass through Vec and Color, so
 * they are rounded alike. The "children" and "components" arrays appear with their first entry, so
 * an object without them has no such key.
 */
#include "tools/level_gen/scene_writer.h"

#include <cmath>

namespace level_gen {

namespace {

// Rounded to millimetres so the committed files stay short and diff well.
double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // Turns -0.0 into 0.0, which compare equal: -0.0004 rounds to -0.0 and would otherwise be
    // written with its sign.
    return r == 0.0 ? 0.0 : r;
}

}  // namespace

Json Vec(glm::vec3 v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

Json Color(glm::vec4 c) {
    return Json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)});
}

glm::vec4 Rgb(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Json Object(const std::string& name, glm::vec3 position, glm::vec3 rotation) {
    Json o;
    o["name"] = name;
    Json t;
    t["position"] = Vec(position);
    if (rotation != glm::vec3(0.0f)) t["rotation"] = Vec(rotation);
    o["transform"] = t;
    return o;
}

// The returned reference points into the parent's array, so a later AddChild on the same parent
// can leave it dangling.
Json& AddChild(Json& parent, Json child) {
    if (!parent.contains("children")) parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}

void AddComponent(Json& object, Json component) {
    if (!object.contains("components")) object["components"] = Json::array();
    object["components"].push_back(std::move(component));
}

Json Primitive(const Prim& p) {
    Json o = Object(p.name, p.position, p.rotation);
    o["layer"] = p.layer;
    glm::vec3 scale = p.size;
    const char* mesh = "Box";
    Json collider;
    switch (p.shape) {
        case Shape::Box:
            collider = {{"type", "BoxCollider"}, {"center", Vec({0, 0, 0})}, {"size", Vec({1, 1, 1})}};
            break;
        case Shape::Sphere:
            mesh = "Sphere";
            collider = {{"type", "SphereCollider"}, {"center", Vec({0, 0, 0})}, {"radius", 0.5}};
            break;
        case Shape::Cylinder:
            mesh = "Cylinder";
            scale.y = p.size.y / 2.0f;  // the mesh is 2 high
            collider = {
                {"type", "CylinderCollider"}, {"center", Vec({0, 0, 0})}, {"radius", 0.5}, {"height", 2}};
            break;
        case Shape::Capsule:
            mesh = "Capsule";
            // The same halving as for the cylinder: a size.y of 3 gives a scale of 1.5 on a height
            // of 2.
            scale.y = p.size.y / 2.0f;
            collider = {{"type", "CapsuleCollider"},
                        {"center", Vec({0, 0, 0})},
                        {"radius", 0.5},
                        {"height", 2},
                        {"direction", 1}};
            break;
        case Shape::Plane:
            mesh = "Plane";
            scale = {p.size.x / 10.0f, 1.0f, p.size.z / 10.0f};
            // The slab spans y -0.1 to 0, so its top lies flush with the plane; the y scale of 1
            // keeps it 0.1 thick.
            collider = {
                {"type", "BoxCollider"}, {"center", Vec({0, -0.05f, 0})}, {"size", Vec({10, 0.1f, 10})}};
            break;
    }
    o["transform"]["scale"] = Vec(scale);
    Json renderer{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", Color(p.color)}};
    if (p.unlit) renderer["shader"] = "Unlit";
    AddComponent(o, std::move(renderer));
    if (p.collider) AddComponent(o, std::move(collider));
    return o;
}

}  // namespace level_gen
