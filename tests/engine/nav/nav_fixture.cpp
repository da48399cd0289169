#include "tests/engine/nav/nav_fixture.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace nav_test {

using engine::NavSurface;

engine::NavGeometry SmallLevel() {
    engine::NavGeometry g;
    const glm::mat4 id(1.0f);
    g.AddBox(id, {0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}, NavSurface::Walkable);
    g.AddBox(id, kCrateA, {1.0f, 1.0f, 1.0f}, NavSurface::Blocking);
    g.AddBox(id, kCrateB, {1.0f, 1.0f, 1.0f}, NavSurface::Blocking);
    // The deck: a 4 x 6 m slab on the level of the ramp's top.
    g.AddBox(id, {6.0f, kDeckHeight - 0.1f, 2.0f}, {4.0f, 0.2f, 6.0f}, NavSurface::Walkable);
    // The ramp: 2 m wide, rising 2.5 m over 5 m of run (about 27 degrees), its top face meeting the deck
    // edge.
    const float run = 5.0f;
    const float slope = std::atan2(kDeckHeight, run);
    const float length = std::sqrt(run * run + kDeckHeight * kDeckHeight);
    const glm::vec3 topCentre = kRampFoot + glm::vec3(0.0f, kDeckHeight * 0.5f, run * 0.5f);
    const glm::vec3 up(0.0f, std::cos(slope), -std::sin(slope));
    const glm::mat4 ramp = glm::rotate(glm::translate(id, topCentre - up * 0.1f), -slope, glm::vec3(1, 0, 0));
    g.AddBox(ramp, {0.0f, 0.0f, 0.0f}, {2.0f, 0.2f, length}, NavSurface::Walkable);
    // A block whose top is walkable but too high to step onto.
    g.AddBox(id, kIslandPoint - glm::vec3(0.0f, 0.75f, 0.0f), {3.0f, 1.5f, 3.0f}, NavSurface::Walkable);
    return g;
}

const std::vector<std::uint8_t>& SmallLevelBlob() {
    static const std::vector<std::uint8_t> blob = engine::NavMeshBuilder::Build(SmallLevel());
    return blob;
}

}  // namespace nav_test
