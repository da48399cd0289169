/*
 * Builds the scene document as a tree of JSON nodes, with gameplay points from fixed tables and a
 * theme that supplies colours, sizes and dressing. The player stands near the origin and looks
 * along +Z toward the enemies, whose markers are turned back toward the spawn. Upper points are
 * stored at height 0, and the markers and their props each add the theme's level height, so the
 * two must keep doing it alike. One scenery node collects the output of all three theme hooks,
 * first while the floors are built, then for the cover props and last for the rest; it joins the
 * area only after that.
 */
#include "tools/level_gen/layout.h"

#include <cmath>

namespace level_gen {

namespace {

// Besides placing the player, this is the target that every enemy marker is turned to, so moving
// it changes their yaw as well.
constexpr glm::vec3 kPlayerSpawn{0.0f, 0.0f, -1.0f};
constexpr float kCoverX = 1.6f;
// The obstacle distance below is a separate number, not derived from this one, so moving the
// covers alone would change the gap between a cover and its shield.
constexpr float kCoverZ = 2.0f;
constexpr float kObstacleZ = 2.85f;      // ~0.85 m in front of the cover points
// This must stay below the lowest obstacle, which is 1.0 high, or the hit point would float above
// its mesh.
constexpr float kHitPointHeight = 0.8f;  // chest height of a crouching player

// Ground points: 10 covers with every cover kind and both sides, 2 spawns behind the upper level's gap.
const std::vector<EnemyPoint> kGroundCovers{
    {{-3.5f, 0, 12.0f}, 2, -1}, {{3.5f, 0, 12.5f}, 2, 1},  {{-7.0f, 0, 16.0f}, 3, 1},
    {{7.0f, 0, 16.5f}, 1, -1},  {{0.0f, 0, 18.5f}, 0, 1},  {{-10.0f, 0, 21.0f}, 2, -1},
    {{10.0f, 0, 21.5f}, 3, -1}, {{-4.0f, 0, 24.0f}, 1, 1}, {{4.5f, 0, 25.0f}, 2, -1},
    {{-12.5f, 0, 25.5f}, 0, 1},
};
// With x at -1.5 and 1.5 these lie between the two blocks, whose inner faces are at 3 by default.
const std::vector<glm::vec3> kGroundSpawns{{-1.5f, 0, 36.0f}, {1.5f, 0, 37.0f}};
// Upper points: on the two roofs, near their front edge.
const std::vector<EnemyPoint> kUpperCovers{
    {{-12.5f, 0, 28.8f}, 2, 1}, {{-9.5f, 0, 28.8f}, 3, -1}, {{-6.5f, 0, 28.8f}, 1, 1},
    {{-4.2f, 0, 28.8f}, 0, -1}, {{4.2f, 0, 28.8f}, 2, 1},   {{6.5f, 0, 28.8f}, 0, -1},
    {{9.5f, 0, 28.8f}, 3, 1},   {{12.5f, 0, 28.8f}, 1, -1},
};
// The roofs span z 28 to 32 and x 3 to 14 on each side by default, and all upper points have to
// stay inside that. A theme that changes these bounds does not move the points.
const std::vector<glm::vec3> kUpperSpawns{{-11.0f, 0, 31.2f}, {11.0f, 0, 31.2f}};
// The boss flies in from the right and hovers over the middle of the field.
constexpr glm::vec3 kBossSpawn{8.0f, 12.0f, 36.0f};
// Used twice, as the boss's cover marker and as the last path point, so the flight ends exactly
// where the boss hovers.
constexpr glm::vec3 kBossHover{0.0f, 9.0f, 30.0f};
// The first point repeats the boss spawn's numbers by hand, so both need the same change.
const std::vector<glm::vec3> kBossPath{{8.0f, 12.0f, 36.0f}, {3.5f, 10.5f, 33.0f}, kBossHover};

// Yaw (degrees about Y) that turns +Z from a point toward a target on the ground plane.
float YawToward(glm::vec3 from, glm::vec3 to) {
    // The arguments are x first, then z, so 0 means +Z and positive angles turn toward +X. From
    // (0, 18.5) in x and z to the player at (0, -1) this is atan2(0, -19.5), or 180 degrees.
    // Height plays no part, which keeps markers on the roofs and in the air upright.
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

Json Component(const char* type) {
    return Json{{"type", type}};
}

void AddMarker(Json& group, const std::string& name, glm::vec3 position, Json component) {
    const float yaw = YawToward(position, kPlayerSpawn);
    Json o = Object(name, position, {0.0f, yaw, 0.0f});
    AddComponent(o, std::move(component));
    AddChild(group, std::move(o));
}

// Differs from the shared box helper in the layer it sets, so walkable surfaces should come
// through here. The size is given before rotation, which matters for the ramps.
void AddFloor(Json& group, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
              glm::vec3 rotation = glm::vec3(0.0f)) {
    AddChild(group, Primitive({.name = name,
                               .shape = Shape::Box,
                               .position = center,
                               .size = size,
                               .rotation = rotation,
                               .color = color,
                               .layer = "FloorLand"}));
}

Json BuildPlayer() {
    Json player = Object("Player");
    Json spawn = Object("Spawn", kPlayerSpawn);
    AddComponent(spawn, Component("PlayerSpawnPoint"));
    AddChild(player, std::move(spawn));
    // [Left, Right]: the player starts at the first Left point and runs to the next one.
    for (int side : {-1, 1}) {
        // The obstacles take their x from the same constant, so each shield stays in line with its
        // cover when the spacing changes.
        Json cover = Object(side < 0 ? "CoverLeft" : "CoverRight", {side * kCoverX, 0.0f, kCoverZ});
        AddComponent(cover, Json{{"type", "PlayerCoverPoint"}, {"side", side}});
        AddChild(player, std::move(cover));
    }
    return player;
}

// Any kind other than 5 and 6 gets the fence panel's size, including the 7 in the default theme,
// so a new kind needs its own case here.
glm::vec3 ObstacleSize(int kind) {
    switch (kind) {
        case 5:
            return {1.3f, 1.05f, 0.14f};  // road sign: a plate on the ground
        case 6:
            return {1.3f, 1.0f, 0.8f};  // crate
        default:
            return {1.8f, 1.0f, 0.16f};  // fence panel
    }
}

Json BuildObstacles(const Theme& theme) {
    Json group = Object("Obstacles");
    // [0] and [1] shield the two player covers; [2] stands off to the left.
    const std::array<glm::vec3, 3> places{glm::vec3(-kCoverX, 0, kObstacleZ),
                                          glm::vec3(kCoverX, 0, kObstacleZ), glm::vec3(-5.5f, 0, 5.5f)};
    // The index picks the place, the kind and the colour together, so the theme's two arrays must
    // list their entries in the order of the places.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Obstacle" + std::to_string(i);
        const int kind = theme.obstacleKinds[static_cast<std::size_t>(i)];
        // The size also sets the hit point's depth, 2 cm in front of the face so that it is not
        // buried in the mesh. For a crate 0.8 deep that is 0.4 + 0.02 = 0.42.
        const glm::vec3 size = ObstacleSize(kind);
        Json obstacle = Object(name, places[static_cast<std::size_t>(i)]);
        // The two references are paths spelled out as text, starting below the area node. Renaming
        // the group, the obstacle or either child means changing these strings too.
        AddComponent(obstacle, Json{{"type", "CoverObstacle"},
                                    {"kind", kind},
                                    {"meshRenderer", "Obstacles/" + name + "/Mesh"},
                                    {"hitPoint", "Obstacles/" + name + "/HitPoint"}});
        // The mesh is raised by half its height, so the obstacle's own origin stays on the ground.
        AddChild(obstacle, Primitive({.name = "Mesh",
                                      .position = {0.0f, size.y / 2.0f, 0.0f},
                                      .size = size,
                                      .color = theme.obstacleColors[static_cast<std::size_t>(i)],
                                      .layer = "OBSystem"}));
        // On the face toward the enemies (+Z), at chest height.
        AddChild(obstacle, Object("HitPoint", {0.0f, kHitPointHeight, size.z / 2.0f + 0.02f}));
        AddChild(group, std::move(obstacle));
    }
    return group;
}

// The position kind separates the three sets: 1 for the ground, 2 for the upper level, 3 for the
// boss. A marker's number is its index in the table, and the cover props count the same way, so
// ground marker "Cover3" belongs to the props named "GroundCover3".
Json BuildEnemies(const Theme& theme) {
    const float h = theme.upper.height;
    Json enemies = Object("Enemies");
    Json ground = Object("Ground");
    for (std::size_t i = 0; i < kGroundCovers.size(); ++i) {
        const EnemyPoint& p = kGroundCovers[i];
        AddMarker(
            ground, "Cover" + std::to_string(i), p.position,
            Json{{"type", "EnemyCoverPoint"}, {"kind", p.coverKind}, {"positionKind", 1}, {"side", p.side}});
    }
    for (std::size_t i = 0; i < kGroundSpawns.size(); ++i)
        AddMarker(ground, "Spawn" + std::to_string(i), kGroundSpawns[i],
                  Json{{"type", "EnemySpawnPoint"}, {"positionKind", 1}});
    AddChild(enemies, std::move(ground));

    Json upper = Object("Upper");
    for (std::size_t i = 0; i < kUpperCovers.size(); ++i) {
        const EnemyPoint& p = kUpperCovers[i];
        AddMarker(
            upper, "Cover" + std::to_string(i), p.position + glm::vec3(0, h, 0),
            Json{{"type", "EnemyCoverPoint"}, {"kind", p.coverKind}, {"positionKind", 2}, {"side", p.side}});
    }
    for (std::size_t i = 0; i < kUpperSpawns.size(); ++i)
        AddMarker(upper, "Spawn" + std::to_string(i), kUpperSpawns[i] + glm::vec3(0, h, 0),
                  Json{{"type", "EnemySpawnPoint"}, {"positionKind", 2}});
    AddChild(enemies, std::move(upper));

    Json boss = Object("Boss");
    AddMarker(boss, "Spawn", kBossSpawn, Json{{"type", "EnemySpawnPoint"}, {"positionKind", 3}});
    Json path = Json::array();
    Json pathGroup = Object("Path");
    // The list and the nodes are filled in one pass, so the order of the references is the order
    // of flight. This has to run before the cover marker below, which takes the list as it stands
    // at that moment.
    for (std::size_t i = 0; i < kBossPath.size(); ++i) {
        const std::string name = "P" + std::to_string(i);
        AddChild(pathGroup, Object(name, kBossPath[i]));
        path.push_back("Enemies/Boss/Path/" + name);
    }
    AddMarker(
        boss, "Cover", kBossHover,
        Json{{"type", "EnemyCoverPoint"}, {"kind", 0}, {"positionKind", 3}, {"side", 1}, {"bossPath", path}});
    AddChild(boss, std::move(pathGroup));
    AddChild(enemies, std::move(boss));
    return enemies;
}

// Has a second output: along with the floors it returns, it has the theme fill the space under
// each roof and writes that into the scenery node.
Json BuildFloors(const Theme& theme, Json& scenery) {
    const UpperLevel& u = theme.upper;
    Json floor = Object("Floor");
    // The slab reaches from z -14 to the theme's far edge. For an edge at 46 the centre is 16 and
    // the depth 60. It is 0.5 thick and centred at -0.25, so its top is the zero height that the
    // ground points assume.
    AddFloor(floor, "Ground", {0.0f, -0.25f, (theme.groundMaxZ - 14.0f) / 2.0f},
             {64.0f, 0.5f, theme.groundMaxZ + 14.0f}, theme.ground);
    const float slab = 0.2f;
    const float zMid = (u.zMin + u.zMax) / 2.0f;
    const float depth = u.zMax - u.zMin;
    for (int side : {-1, 1}) {
        const float xMid = side * (u.innerX + u.outerX) / 2.0f;
        // Lowering the centre by half a slab puts the top exactly at the level height, where the
        // upper markers and their props are placed.
        AddFloor(floor, side < 0 ? "RoofLeft" : "RoofRight", {xMid, u.height - slab / 2.0f, zMid},
                 {u.outerX - u.innerX, slab, depth}, theme.roof);
        // The outer edge is the smaller x on the left but the larger one on the right. Choosing by
        // side keeps the first corner the minimum: -14 to -3 on the left, 3 to 14 on the right.
        // Mixed up, the theme would work out a negative length.
        const glm::vec3 lo(side < 0 ? -u.outerX : u.innerX, 0.0f, u.zMin);
        const glm::vec3 hi(side < 0 ? -u.innerX : u.outerX, u.height - slab, u.zMax);
        theme.platformBlock(scenery, lo, hi, side < 0 ? 0 : 1);
        // A ramp down from the outer end of each roof.
        const float run = u.RampLength();
        // The box is as long as the slope, not its ground run. At a height of 2.6 the run is 6.76
        // and the slope about 7.24. The angle is about 21 degrees at any height, because the run
        // is a fixed multiple of it.
        const float length = std::sqrt(run * run + u.height * u.height);
        const float angle = glm::degrees(std::atan2(u.height, run));
        // A positive turn about Z lifts the +X end, which is the roof end on the left ramp; the
        // right one is mirrored and needs the opposite sign.
        AddFloor(floor, side < 0 ? "RampLeft" : "RampRight",
                 {side * (u.outerX + run / 2.0f), u.height / 2.0f - slab / 2.0f, zMid}, {length, slab, 3.0f},
                 theme.ramp, {0.0f, 0.0f, side < 0 ? angle : -angle});
    }
    // The extra 0.2 lets the bridge reach 0.1 over each roof, so no crack opens at the joints. Its
    // width follows the inner edge, and its top is level with the roofs.
    AddFloor(floor, "Bridge", {0.0f, u.height - slab / 2.0f, zMid}, {2.0f * u.innerX + 0.2f, slab, 2.2f},
             theme.bridge);
    return floor;
}

Json BuildCameraRig() {
    Json rig = Object("CameraRig");
    // The pitch pair is written from the larger value to the smaller, the reverse of the yaw pair,
    // so it cannot be treated as a minimum and a maximum.
    AddComponent(rig, Json{{"type", "BattleCameraRig"},
                           {"leftYawOffset", 10},
                           {"rightYawOffset", -10},
                           {"initialRotation", Vec({0, 0, 0})},
                           {"yawLimits", Json::array({-35, 35})},
                           {"pitchLimits", Json::array({15, -25})},
                           {"bossPitchTarget", -12.5},
                           {"bossPositionTarget", Vec({0, 0, 0})}});
    return rig;
}

}  // namespace

// Alpha is kept and nothing is clamped, so a factor above 1 can push a channel past 1.
glm::vec4 Shade(glm::vec4 c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Takes the centre, not the base, so a box that should stand on a surface needs half its height
// added by the caller.
void AddBox(Json& group, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
            glm::vec3 rotation, bool collider) {
    AddChild(group, Primitive({.name = name,
                               .shape = Shape::Box,
                               .position = center,
                               .size = size,
                               .rotation = rotation,
                               .color = color,
                               .collider = collider}));
}

// The diameter fills both x and z, which makes the section round, and the height runs along Y
// until a rotation tilts it.
void AddCylinder(Json& group, const std::string& name, glm::vec3 center, float diameter, float height,
                 glm::vec4 color, glm::vec3 rotation, bool collider) {
    AddChild(group, Primitive({.name = name,
                               .shape = Shape::Cylinder,
                               .position = center,
                               .size = {diameter, height, diameter},
                               .rotation = rotation,
                               .color = color,
                               .collider = collider}));
}

void AddSphere(Json& group, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
               bool collider) {
    AddChild(group, Primitive({.name = name,
                               .shape = Shape::Sphere,
                               .position = center,
                               .size = size,
                               .color = color,
                               .collider = collider}));
}

void AddDecal(Json& group, const std::string& name, glm::vec3 center, glm::vec2 size, glm::vec4 color,
              float yaw) {
    // The plate is 2 cm thick and raised by half of that, so its underside meets the given height
    // and its top clears the floor instead of flickering against it. The second size value is the
    // extent along Z.
    AddChild(group, Primitive({.name = name,
                               .shape = Shape::Box,
                               .position = center + glm::vec3(0.0f, 0.01f, 0.0f),
                               .size = {size.x, 0.02f, size.y},
                               .rotation = {0.0f, yaw, 0.0f},
                               .color = color,
                               .collider = false}));
}

Json BuildLevel(const Theme& theme) {
    Json area = Object("Area");
    AddChild(area, BuildCameraRig());
    AddChild(area, BuildPlayer());
    AddChild(area, BuildObstacles(theme));
    AddChild(area, BuildEnemies(theme));
    // Created ahead of the floors because building them already writes into it.
    Json scenery = Object("Scenery");
    AddChild(area, BuildFloors(theme, scenery));
    const float h = theme.upper.height;
    for (std::size_t i = 0; i < kGroundCovers.size(); ++i)
        theme.coverProp(scenery, kGroundCovers[i], static_cast<int>(i), false);
    for (std::size_t i = 0; i < kUpperCovers.size(); ++i) {
        // Works on a copy, since the table is constant and shared by all levels; the markers add
        // the same height on their own.
        EnemyPoint p = kUpperCovers[i];
        p.position.y += h;
        theme.coverProp(scenery, p, static_cast<int>(i), true);
    }
    theme.scenery(scenery);
    // The node is moved away here, so whatever adds scenery has to come before this line.
    AddChild(area, std::move(scenery));

    Json sun = Object("Sun", glm::vec3(0.0f, 30.0f, 0.0f), theme.lightRotation);
    AddComponent(sun, Json{{"type", "Light"},
                           {"lightType", "Directional"},
                           {"color", Color(theme.lightColor)},
                           {"intensity", theme.lightIntensity}});
    // The player's shadow projector copies this rotation: straight down, turned with the sun.
    Json shadow =
        Object("ProjectorShadow", glm::vec3(0.0f, 20.0f, 0.0f), {90.0f, theme.lightRotation.y, 0.0f});

    // A far backdrop (drawn unlit, never hit): a hazy band at the horizon under the open sky.
    Json sky = Object("Sky");
    // The layer is set on the parent directly and given again to both panels.
    sky["layer"] = "Ignore RayCast";
    AddChild(sky, Primitive({.name = "High",
                             .position = {0.0f, 230.0f, 340.0f},
                             .size = {1600.0f, 420.0f, 2.0f},
                             .color = theme.skyHigh,
                             .layer = "Ignore RayCast",
                             .collider = false,
                             .unlit = true}));
    // Stands 10 in front of the upper panel and covers heights -8 to 36, while that one starts at
    // 20. The overlap hides the seam, and the lower edge stays below the ground.
    AddChild(sky, Primitive({.name = "Haze",
                             .position = {0.0f, 14.0f, 330.0f},
                             .size = {1600.0f, 44.0f, 2.0f},
                             .color = theme.skyHaze,
                             .layer = "Ignore RayCast",
                             .collider = false,
                             .unlit = true}));
    Json doc;
    doc["roots"] = Json::array({std::move(area), std::move(sun), std::move(shadow), std::move(sky)});
    return doc;
}

}  // namespace level_gen
