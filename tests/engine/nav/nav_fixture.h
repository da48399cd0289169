// tests/engine/nav/nav_fixture.h: a small level for navigation tests: a 20 x 20 m floor, two crates, a ramp
// up to a deck 2.5 m high, and a raised block with no way up.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"

namespace nav_test {

// Floor top at y = 0, spanning x and z in [-10, 10].
inline constexpr glm::vec3 kCrateA{3.0f, 0.5f, 0.0f};  // 1 m crates, centres
inline constexpr glm::vec3 kCrateB{-3.0f, 0.5f, 2.0f};
inline constexpr float kDeckHeight = 2.5f;
inline constexpr glm::vec3 kRampFoot{6.0f, 0.0f, -6.0f};  // the ramp climbs along +z from here to the deck
inline constexpr glm::vec3 kDeckPoint{6.0f, kDeckHeight, 2.0f};  // on the deck, x in [4, 8], z in [-1, 5]
inline constexpr glm::vec3 kIslandPoint{-6.0f, 1.5f, -6.0f};     // on top of a 1.5 m block, 3 x 3 m

engine::NavGeometry SmallLevel();
// The small level baked with the default settings (built once per test process).
const std::vector<std::uint8_t>& SmallLevelBlob();

// Distance in the ground plane: mesh heights sit up to one cell height above the geometry.
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace nav_test
