// tools/level_gen/layout.h: the battle layout every level shares (player spawn and covers, the two cover
// obstacles in front of them, enemy points on the ground and on an upper level, the boss's hover point, the
// floors and ramps) and the theme hooks that dress it as a place.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/level_gen/scene_writer.h"

namespace level_gen {

// The solid part of a high cover: above a crouching enemy's helmet, below a standing one's eyes, so an enemy
// that stands up to shoot shows its head over it to both player covers.
inline constexpr float kHighCoverHeight = 1.45f;

struct EnemyPoint {
    glm::vec3 position;
    int coverKind;  // 0 Open, 1 ExposedShooting, 2 LowCover, 3 HighCover
    int side;       // -1 or 1
};

// The upper level: two solid blocks with walkable roofs joined by a bridge, ramps at the outer ends.
struct UpperLevel {
    float height = 3.0f;
    float zMin = 28.0f, zMax = 32.0f;
    float innerX = 3.0f, outerX = 14.0f;  // each block spans innerX..outerX on its side
    [[nodiscard]] float RampLength() const { return height * 2.6f; }
};

struct Theme {
    std::string sceneName;
    glm::vec4 ground, roof, bridge, ramp;
    glm::vec4 skyHigh, skyHaze;
    glm::vec4 lightColor{1.0f};
    float lightIntensity = 1.0f;
    glm::vec3 lightRotation{50.0f, -30.0f, 0.0f};
    float groundMaxZ = 50.0f;
    UpperLevel upper;
    std::array<int, 3> obstacleKinds{6, 7, 5};
    std::array<glm::vec4, 3> obstacleColors;
    // The solid mass under a roof (min and max corners, roof slab excluded); index 0 left, 1 right.
    std::function<void(Json& group, glm::vec3 min, glm::vec3 max, int index)> platformBlock;
    // The cover an enemy point uses (in front of it for low and high cover, beside it for exposed).
    std::function<void(Json& group, const EnemyPoint& point, int index, bool upper)> coverProp;
    // Everything else that makes the place.
    std::function<void(Json& scenery)> scenery;
};

// The whole scene document: {"roots": [Area, Sun, ProjectorShadow, Sky]}.
[[nodiscard]] Json BuildLevel(const Theme& theme);

// Helpers the themes share.
void AddBox(Json& group, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
            glm::vec3 rotation = glm::vec3(0.0f), bool collider = true);
void AddCylinder(Json& group, const std::string& name, glm::vec3 center, float diameter, float height,
                 glm::vec4 color, glm::vec3 rotation = glm::vec3(0.0f), bool collider = true);
void AddSphere(Json& group, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
               bool collider = true);
// A flat mark on the floor (no collider).
void AddDecal(Json& group, const std::string& name, glm::vec3 center, glm::vec2 size, glm::vec4 color,
              float yaw = 0.0f);
[[nodiscard]] glm::vec4 Shade(glm::vec4 c, float factor);

[[nodiscard]] Theme HarborTheme();
[[nodiscard]] Theme DesertTheme();
[[nodiscard]] Theme FactoryTheme();

}  // namespace level_gen
