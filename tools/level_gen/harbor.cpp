// The harbour: a concrete quay with stacked containers, two ship-to-shore cranes, a moored ship and open
// water.
#include "tools/level_gen/layout.h"

namespace level_gen {

namespace {

// The modulo expressions that index this palette spell out 6, so a change in the number of colours
// has to be made there too, or a shorter palette would be indexed past its end.
const std::array<glm::vec4, 6> kContainerColors{Rgb(176, 48, 36),  Rgb(38, 82, 150),   Rgb(42, 118, 66),
                                                Rgb(226, 128, 32), Rgb(214, 214, 206), Rgb(28, 128, 130)};

// A container lying along X with ribbed long sides; no ribs get colliders.
void AddContainer(Json& g, const std::string& name, glm::vec3 base, glm::vec3 size, glm::vec4 color) {
    AddBox(g, name, base + glm::vec3(0, size.y / 2.0f, 0), size, color);
    // The count of equal bays comes from a pitch of about 1.1, and the loop skips both ends. A
    // length of 6.1 gives 5 bays of 1.22 and so 4 ribs, the first at 1.83 left of the centre.
    // Below 2.2 no rib is made, and below 1.1 the count is 0 but the loop body with the division
    // never runs.
    const int ribs = static_cast<int>(size.x / 1.1f);
    for (int i = 1; i < ribs; ++i) {
        const float x = base.x - size.x / 2.0f + i * size.x / static_cast<float>(ribs);
        // Ribs on the side that faces the player only: the far side is never seen.
        AddBox(g, name + "Rib" + std::to_string(i),
               {x, base.y + size.y / 2.0f, base.z - size.z / 2.0f - 0.02f}, {0.12f, size.y - 0.15f, 0.04f},
               Shade(color, 0.72f), {}, false);
    }
}

// Colours step by two through the palette of six: seed 0 gives 0, 2, 4 from the bottom up and
// repeats from the fourth level. The seed must not be negative, since the remainder would then
// turn into a huge index in the cast.
void AddStack(Json& g, const std::string& name, glm::vec3 base, int high, int colorSeed, float length = 6.1f,
              float yaw = 0.0f) {
    // The containers sit in the stack's own coordinates, so the yaw turns the whole pile about its
    // base point and the levels stay aligned.
    Json stack = Object(name, base, {0.0f, yaw, 0.0f});
    for (int level = 0; level < high; ++level)
        AddContainer(stack, "C" + std::to_string(level), {0.0f, level * 2.6f, 0.0f}, {length, 2.6f, 2.44f},
                     kContainerColors[static_cast<std::size_t>((colorSeed + level * 2) % 6)]);
    AddChild(g, std::move(stack));
}

// Only x moves with the crane; its node stays at z 0, so the z values below are scene positions.
// The legs stand at 40.5 and 45, short of the quay edge at 46, and the girders run from 36 to 80,
// out over the water.
void AddCrane(Json& g, const std::string& name, float x, glm::vec4 color) {
    Json crane = Object(name, {x, 0.0f, 0.0f});
    for (float dx : {-3.5f, 3.5f}) {
        for (float z : {40.5f, 45.0f}) {
            // The casts drop the fraction, so -3.5 and 40.5 give "Leg-340". The four names stay
            // distinct only while the offsets differ in their whole part.
            AddBox(crane, "Leg" + std::to_string(static_cast<int>(dx)) + std::to_string(static_cast<int>(z)),
                   {dx, 12.0f, z}, {0.9f, 24.0f, 0.9f}, color);
        }
        AddBox(crane, "Sill" + std::to_string(static_cast<int>(dx)), {dx, 11.0f, 42.75f}, {0.6f, 0.6f, 5.4f},
               color, {}, false);
        AddBox(crane, "Girder" + std::to_string(static_cast<int>(dx)), {dx, 24.4f, 58.0f},
               {0.8f, 1.2f, 44.0f}, color, {}, false);
    }
    AddBox(crane, "Cross", {0.0f, 20.0f, 42.75f}, {7.9f, 0.8f, 0.8f}, color, {}, false);
    AddBox(crane, "House", {0.0f, 26.5f, 44.0f}, {6.0f, 3.0f, 6.0f}, Rgb(230, 230, 224), {}, false);
    AddBox(crane, "Trolley", {0.0f, 23.4f, 60.0f}, {7.5f, 1.0f, 3.0f}, Shade(color, 0.6f), {}, false);
    AddBox(crane, "Cable", {0.0f, 18.0f, 60.0f}, {0.08f, 10.0f, 0.08f}, Rgb(40, 40, 40), {}, false);
    // The heights hang together: the cable is centred at 18 and 10 long, so it ends at 13, which
    // is the load's base of 10.4 plus its height of 2.6. Moving one means moving the other.
    AddContainer(crane, "Load", {0.0f, 10.4f, 60.0f}, {6.1f, 2.6f, 2.44f}, kContainerColors[3]);
    AddChild(g, std::move(crane));
}

// The position of an upper point already includes the roof height when it arrives here, so the
// prop is placed from it alone. The prefix keeps names apart, because both sets count from 0.
void CoverProp(Json& g, const EnemyPoint& p, int index, bool upper) {
    const std::string name = (upper ? "UpperCover" : "GroundCover") + std::to_string(index);
    // The prop goes 0.8 toward the player and 0.25 away from the point's open side. A point at x
    // -3.5, z 12 with side -1 gets its crate at x -3.25, z 11.2.
    const glm::vec3 front = p.position + glm::vec3(-0.25f * p.side, 0.0f, -0.8f);
    switch (p.coverKind) {
        case 2:  // a stack of wooden crates
            AddBox(g, name + "Crate", front + glm::vec3(0, 0.5f, 0), {1.4f, 1.0f, 0.9f}, Rgb(150, 104, 58));
            AddBox(g, name + "Lid", front + glm::vec3(0, 1.0f, 0), {1.42f, 0.06f, 0.92f}, Rgb(120, 82, 44),
                   {}, false);
            break;
        case 3:  // a steel cargo cage
            AddBox(g, name + "Cage", front + glm::vec3(0, kHighCoverHeight / 2.0f, 0),
                   {1.2f, kHighCoverHeight, 1.0f}, Rgb(92, 104, 116));
            AddBox(g, name + "Band", front + glm::vec3(0, kHighCoverHeight - 0.3f, -0.51f),
                   {1.22f, 0.12f, 0.02f}, Rgb(230, 190, 40), {}, false);
            break;
        case 1:  // oil drums beside the point
            // The drums stand one behind the other, 0.65 apart with a diameter of 0.6, which
            // leaves a 5 cm gap. They go opposite the open side: side -1 puts them 0.9 to the
            // right.
            for (int i = 0; i < 2; ++i)
                AddCylinder(g, name + "Drum" + std::to_string(i),
                            p.position + glm::vec3(-0.9f * p.side, 0.45f, -0.2f + 0.65f * i), 0.6f, 0.9f,
                            i == 0 ? Rgb(40, 80, 160) : Rgb(190, 60, 40));
            break;
        default:  // open ground: only a painted bay
            AddDecal(g, name + "Bay", p.position, {1.6f, 1.6f}, Rgb(210, 180, 60));
            break;
    }
}

void Scenery(Json& g) {
    // Container yard on both flanks and a long stack behind the gangway.
    int seed = 0;
    // One row's two stacks use opposite parities, so they are 2 and 3 high in turn and add up to
    // 5. With a length of 12.2 their inner ends lie at x -14.9 and 14.9, outside the outermost
    // ground cover at 12.5.
    for (float z : {6.0f, 12.0f, 18.0f, 24.0f}) {
        AddStack(g, "YardLeft" + std::to_string(static_cast<int>(z)), {-21.0f, 0.0f, z}, 2 + (seed % 2), seed,
                 12.2f);
        AddStack(g, "YardRight" + std::to_string(static_cast<int>(z)), {21.0f, 0.0f, z + 1.0f},
                 3 - (seed % 2), seed + 3, 12.2f);
        ++seed;
    }
    // A gap in the middle of the back row opens the view onto the water.
    for (float x : {-16.0f, -9.5f, 10.0f, 16.5f}) {
        // The seed carries on from the yard, so it runs from 4 to 7 here and the heights come out
        // as 2, 3, 1, 2. Adding a yard row would therefore change the heights and colours of this
        // one.
        AddStack(g, "Back" + std::to_string(static_cast<int>(x)), {x, 0.0f, 40.0f}, 1 + (seed % 3), seed + 1,
                 6.1f);
        ++seed;
    }
    AddStack(g, "Loose", {-10.0f, 0.0f, 6.5f}, 1, 4, 6.1f, 25.0f);
    // The quay edge, its bollards and the water beyond.
    AddBox(g, "QuayWall", {0.0f, -0.5f, 46.2f}, {64.0f, 1.0f, 0.6f}, Rgb(120, 120, 116));
    AddDecal(g, "EdgeLine", {0.0f, 0.0f, 45.6f}, {64.0f, 0.35f}, Rgb(230, 190, 40));
    for (int i = -5; i <= 5; ++i) {
        AddCylinder(g, "Bollard" + std::to_string(i + 5), {i * 5.5f, 0.3f, 45.2f}, 0.45f, 0.6f,
                    Rgb(40, 40, 44));
    }
    // Centred at z 346 with a depth of 600, the plane starts at 46, where the ground ends. It lies
    // 0.3 below the quay, so the wall's face shows above it.
    AddChild(g, Primitive({.name = "Water",
                           .shape = Shape::Plane,
                           .position = {0.0f, -0.3f, 346.0f},
                           .size = {700.0f, 0.0f, 600.0f},
                           .color = Rgb(30, 92, 132),
                           .layer = "Water",
                           .collider = false}));
    // Concrete slab joints and lane markings on the quay.
    for (int i = 0; i < 14; ++i)
        AddDecal(g, "Joint" + std::to_string(i), {0.0f, 0.0f, -8.0f + i * 4.0f}, {60.0f, 0.08f},
                 Rgb(96, 98, 96));
    AddDecal(g, "Hatching", {0.0f, 0.0f, 9.5f}, {4.0f, 2.0f}, Rgb(230, 190, 40), 45.0f);
    // Lane markings on the quay.
    for (float x : {-8.0f, 8.0f})
        AddDecal(g, "Lane" + std::to_string(static_cast<int>(x)), {x, 0, 16}, {0.2f, 52}, Rgb(222, 222, 214));
    AddDecal(g, "Stop", {0, 0, 6.5f}, {14.0f, 0.3f}, Rgb(222, 222, 214));
    // Two cranes on the quay, booms over the water.
    AddCrane(g, "CraneLeft", -13.0f, Rgb(200, 44, 32));
    AddCrane(g, "CraneRight", 13.0f, Rgb(236, 176, 32));
    // A container ship alongside.
    Json ship = Object("Ship", {56.0f, 0.0f, 70.0f});
    AddBox(ship, "Hull", {0.0f, 1.5f, 0.0f}, {100.0f, 8.0f, 18.0f}, Rgb(36, 44, 58));
    AddBox(ship, "Boot", {0.0f, -2.2f, 0.0f}, {100.4f, 1.2f, 18.4f}, Rgb(150, 40, 34), {}, false);
    AddBox(ship, "Bridge", {-38.0f, 11.5f, 0.0f}, {10.0f, 12.0f, 14.0f}, Rgb(232, 232, 226), {}, false);
    AddBox(ship, "Windows", {-38.0f, 15.5f, -7.05f}, {9.0f, 1.2f, 0.1f}, Rgb(30, 40, 50), {}, false);
    AddBox(ship, "Funnel", {-44.0f, 19.0f, 0.0f}, {3.0f, 5.0f, 4.0f}, Rgb(180, 50, 40), {}, false);
    for (int i = 0; i < 8; ++i)
        AddContainer(ship, "Deck" + std::to_string(i), {-24.0f + i * 7.0f, 5.5f, -4.0f + (i % 2) * 3.0f},
                     {6.1f, 2.6f, 2.44f}, kContainerColors[static_cast<std::size_t>(i % 6)]);
    AddChild(g, std::move(ship));
    // Lamp masts.
    for (float x : {-15.0f, 15.0f}) {
        AddCylinder(g, "Mast" + std::to_string(static_cast<int>(x)), {x, 6.0f, 1.0f}, 0.25f, 12.0f,
                    Rgb(130, 134, 138));
        AddBox(g, "Lamp" + std::to_string(static_cast<int>(x)), {x, 12.2f, 1.0f}, {1.2f, 0.4f, 0.6f},
               Rgb(240, 236, 200), {}, false);
    }
}

// The containers start at height 0 whatever the lower corner says, and the upper corner's y is
// used as their height. With the harbour's 2.6 level and the 0.2 slab that is 2.4, so the roof
// rests right on them.
void PlatformBlock(Json& g, glm::vec3 lo, glm::vec3 hi, int index) {
    // Two long containers side by side, the gangway's landing on top.
    const float length = hi.x - lo.x;
    // Half the depth goes to each row: z 28 to 32 gives centres at 29 and 31. The 0.02 taken off
    // each container keeps their facing sides from coinciding.
    const float depth = (hi.z - lo.z) / 2.0f;
    for (int row = 0; row < 2; ++row) {
        AddContainer(g, "Platform" + std::to_string(index) + "Row" + std::to_string(row),
                     {(lo.x + hi.x) / 2.0f, 0.0f, lo.z + depth * (row + 0.5f)}, {length, hi.y, depth - 0.02f},
                     kContainerColors[static_cast<std::size_t>(index * 2 + row) % 6]);
    }
}

}  // namespace

Theme HarborTheme() {
    Theme t;
    t.sceneName = "Level_Harbor";
    t.ground = Rgb(124, 126, 124);
    t.roof = Rgb(126, 70, 56);
    t.bridge = Rgb(88, 94, 102);
    t.ramp = Rgb(110, 112, 116);
    t.skyHigh = Rgb(110, 165, 222);
    t.skyHaze = Rgb(196, 218, 232);
    t.lightColor = Rgb(255, 250, 240);
    t.lightIntensity = 0.8f;
    t.lightRotation = {48.0f, -35.0f, 0.0f};
    // The quay wall, the edge line and the start of the water are placed for this value with fixed
    // numbers in the scenery, so they have to move with it.
    t.groundMaxZ = 46.0f;
    t.upper.height = 2.6f;
    t.obstacleKinds = {6, 7, 5};
    t.obstacleColors = {Rgb(156, 108, 60), Rgb(150, 156, 150), Rgb(214, 216, 208)};
    // All three hooks must be set, because the level builder calls them without a check and an
    // empty std::function throws when called.
    t.platformBlock = PlatformBlock;
    t.coverProp = CoverProp;
    t.scenery = Scenery;
    return t;
}

}  // namespace level_gen
