// tests/support/prefab_colours.h: the colours a prefab paints its parts with, read from the prefab file, so a
// screenshot check looks for what the content really draws instead of numbers copied into the test.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace testing_support {

// The colour (0..255) of the first node of that name with a coloured component (of that component type when
// one is given); negative when there is none.
inline glm::vec3 ColourOf(const nlohmann::json& node, const std::string& name,
                          std::string_view componentType = {}) {
    if (node.value("name", "") == name) {
        for (const nlohmann::json& c : node.value("components", nlohmann::json::array())) {
            if (!componentType.empty() && c.value("type", "") != componentType) continue;
            if (c.contains("color"))
                return 255.0f * glm::vec3(c["color"][0].get<float>(), c["color"][1].get<float>(),
                                          c["color"][2].get<float>());
        }
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        const glm::vec3 found = ColourOf(child, name, componentType);
        if (found.r >= 0.0f) return found;
    }
    return glm::vec3(-1.0f);
}

// A prefab file's root node (discarded JSON when the file is unreadable).
inline nlohmann::json ReadPrefabRoot(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return j;
    return j.contains("root") ? j["root"] : j;
}

}  // namespace testing_support
