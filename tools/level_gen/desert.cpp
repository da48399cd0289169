// The desert town: sand streets between flat-roofed mud-brick houses, sandbag posts, palms, a town wall with
// a gate, a minaret and a domed hall.
#include "tools/level_gen/layout.h"

namespace level_gen {

namespace {

const glm::vec4 kMud = Rgb(222, 190, 146);
const glm::vec4 kMudDark = Rgb(196, 160, 118);
const glm::vec4 kOpening = Rgb(58, 42, 32);
const glm::vec4 kSandbag = Rgb(170, 152, 104);

// A house with a flat roof, a door and windows on the face toward -Z.
void AddHouse(Json& g, const std::string& name, glm::vec3 base, glm::vec3 size, glm::vec4 color,
              bool dome = false) {
    // The parts are placed relative to base, the middle of the house's footprint, so a house moves
    // as one piece. Boxes are placed by their centre, which is why the walls sit at half their
    // height.
    Json house = Object(name, base);
    AddBox(house, "Walls", {0.0f, size.y / 2.0f, 0.0f}, size, color);
    // The parapet is 0.4 high and starts where the walls end, standing out 0.1 on all four sides.
    AddBox(house, "Parapet", {0.0f, size.y + 0.2f, 0.0f}, {size.x + 0.2f, 0.4f, size.z + 0.2f},
           Shade(color, 0.9f), {}, false);
    // The door and windows are 0.06 deep, so 0.03 beyond the wall puts their backs on its face and
    // the rest in front. Set level with the wall they would share its plane and flicker.
    const float face = -size.z / 2.0f - 0.03f;
    AddBox(house, "Door", {0.0f, 1.05f, face}, {1.1f, 2.1f, 0.06f}, kOpening, {}, false);
    // Windows stand 3 apart, from 1.5 inside the left edge, and those whose centre is less than 1
    // from the middle are dropped to clear the door. A width of 14 gives -5.5, -2.5, 0.5 and 3.5,
    // of which 0.5 is dropped; a width of 8 gives -2.5 and 0.5, so one window is left. Names keep
    // the loop number, so they may have gaps.
    for (int i = 0; i < static_cast<int>(size.x / 3.0f); ++i) {
        const float x = -size.x / 2.0f + 1.5f + i * 3.0f;
        if (std::abs(x) < 1.0f) continue;
        AddBox(house, "Window" + std::to_string(i), {x, size.y * 0.62f, face}, {0.8f, 1.0f, 0.06f}, kOpening,
               {}, false);
    }
    // The sphere's centre lies at roof height, so only its upper half shows. It is 0.7 of the
    // shorter side across: 5.6 for a house of 14 by 8.
    if (dome)
        AddSphere(house, "Dome", {0.0f, size.y, 0.0f}, glm::vec3(std::min(size.x, size.z) * 0.7f),
                  Rgb(236, 232, 220));
    AddChild(g, std::move(house));
}

// A frond is a flattened sphere centred on the trunk's top, so it reaches out on both sides. Five
// of them 36 degrees apart therefore cover the full circle and look like ten leaves.
void AddPalm(Json& g, const std::string& name, glm::vec3 base, float height) {
    Json palm = Object(name, base);
    AddCylinder(palm, "Trunk", {0.0f, height / 2.0f, 0.0f}, 0.45f, height, Rgb(120, 88, 56));
    for (int i = 0; i < 5; ++i)
        AddChild(palm, Primitive({.name = "Frond" + std::to_string(i),
                                  .shape = Shape::Sphere,
                                  .position = {0.0f, height, 0.0f},
                                  .size = {4.2f, 0.35f, 1.1f},
                                  .rotation = {0.0f, i * 36.0f, -12.0f},
                                  .color = Rgb(64, 122, 48),
                                  .collider = false}));
    AddChild(g, std::move(palm));
}

void AddSandbags(Json& g, const std::string& name, glm::vec3 at, int bags) {
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < bags - row; ++i) {
            // Centres the row on at and shifts the upper one by half a bag, so its bags lie over
            // the gaps. With 3 bags the lower row is at -0.82, 0 and 0.82 and the upper one at
            // -0.41 and 0.41.
            const float x = (i - (bags - row - 1) / 2.0f) * 0.82f;
            // The quarter turn about Z lays the capsule's length of 0.85 along X. The steps of
            // 0.82 sideways and 0.38 up are a little less than a bag's size, so the bags press
            // into each other and leave no slits.
            AddChild(g, Primitive({.name = name + "Bag" + std::to_string(row) + std::to_string(i),
                                   .shape = Shape::Capsule,
                                   .position = at + glm::vec3(x, 0.2f + row * 0.38f, 0.0f),
                                   .size = {0.42f, 0.85f, 0.55f},
                                   .rotation = {0.0f, 0.0f, 90.0f},
                                   .color = Shade(kSandbag, 0.92f + 0.08f * ((row + i) % 2))}));
        }
    }
}

void CoverProp(Json& g, const EnemyPoint& p, int index, bool upper) {
    const std::string name = (upper ? "UpperCover" : "GroundCover") + std::to_string(index);
    // 0.8 toward -Z from the point and 0.25 against its side: with side 1, a point at (2, 0, 10)
    // puts the prop at (1.75, 0, 9.2). Kinds 2 and 3 use it; the others are placed from the point
    // itself.
    const glm::vec3 front = p.position + glm::vec3(-0.25f * p.side, 0.0f, -0.8f);
    switch (p.coverKind) {
        case 2:
            AddSandbags(g, name, front, 3);
            break;
        case 3:  // a broken mud wall
            AddBox(g, name + "Wall", front + glm::vec3(0, kHighCoverHeight / 2.0f, 0),
                   {1.5f, kHighCoverHeight, 0.4f}, kMudDark);
            // Lies on the wall and ends level with its +X edge, covering 0.9 of the 1.5 width,
            // which gives the wall its broken outline.
            AddBox(g, name + "Top", front + glm::vec3(0.3f, kHighCoverHeight + 0.1f, 0), {0.9f, 0.2f, 0.4f},
                   kMudDark, {}, false);
            break;
        case 1:  // crates and a barrel beside the point
            // The crate's back is at z 0.4 and the barrel's front at 0.45, so the two stand close
            // without touching.
            AddBox(g, name + "Crate", p.position + glm::vec3(-0.95f * p.side, 0.4f, 0.0f), {0.8f, 0.8f, 0.8f},
                   Rgb(150, 112, 64));
            AddCylinder(g, name + "Barrel", p.position + glm::vec3(-0.95f * p.side, 0.45f, 0.75f), 0.6f, 0.9f,
                        Rgb(70, 96, 60));
            break;
        default:
            // Any other kind gets a flat rug that marks the point and hides nothing.
            AddDecal(g, name + "Rug", p.position, {1.2f, 1.8f}, Rgb(150, 44, 40), 15.0f);
            break;
    }
}

void Scenery(Json& g) {
    // Houses along both sides of the square, stepping back.
    AddHouse(g, "HouseL0", {-20.0f, 0.0f, 4.0f}, {8.0f, 4.5f, 7.0f}, kMud);
    AddHouse(g, "HouseL1", {-21.0f, 0.0f, 13.0f}, {8.0f, 6.5f, 8.0f}, kMudDark, true);
    AddHouse(g, "HouseL2", {-20.0f, 0.0f, 22.0f}, {7.0f, 5.0f, 7.0f}, Rgb(214, 176, 130));
    AddHouse(g, "HouseR0", {20.0f, 0.0f, 5.0f}, {8.0f, 5.5f, 8.0f}, Rgb(214, 176, 130));
    AddHouse(g, "HouseR1", {21.0f, 0.0f, 14.5f}, {8.0f, 4.5f, 7.0f}, kMud);
    AddHouse(g, "HouseR2", {20.0f, 0.0f, 23.0f}, {7.0f, 7.0f, 7.0f}, kMudDark, true);
    // The town wall behind the square, with its gate, and the old town beyond.
    AddBox(g, "WallLeft", {-16.0f, 2.0f, 40.5f}, {26.0f, 4.0f, 1.0f}, kMudDark);
    AddBox(g, "WallRight", {16.0f, 2.0f, 40.5f}, {26.0f, 4.0f, 1.0f}, kMudDark);
    AddBox(g, "GateArch", {0.0f, 4.6f, 40.5f}, {6.0f, 1.2f, 1.2f}, kMudDark, {}, false);
    // Cutting to int gives the names GatePost-3 and GatePost3.
    for (float x : {-3.4f, 3.4f})
        AddBox(g, "GatePost" + std::to_string(static_cast<int>(x)), {x, 2.6f, 40.5f}, {0.8f, 5.2f, 1.4f},
               Shade(kMudDark, 0.9f));
    AddHouse(g, "Hall", {9.0f, 0.0f, 47.0f}, {14.0f, 7.0f, 8.0f}, Rgb(232, 208, 168), true);
    AddHouse(g, "OldTown", {-14.0f, 0.0f, 47.0f}, {10.0f, 8.0f, 6.0f}, kMud);
    Json minaret = Object("Minaret", {-4.0f, 0.0f, 48.0f});
    AddCylinder(minaret, "Shaft", {0.0f, 11.0f, 0.0f}, 2.4f, 22.0f, Rgb(236, 222, 196));
    AddCylinder(minaret, "Balcony", {0.0f, 17.0f, 0.0f}, 3.4f, 0.5f, Rgb(200, 180, 150), {}, false);
    AddSphere(minaret, "Cap", {0.0f, 22.4f, 0.0f}, glm::vec3(2.6f), Rgb(70, 140, 150), false);
    AddChild(g, std::move(minaret));
    // Palms, a market stall, a burnt-out car.
    AddPalm(g, "Palm0", {-14.0f, 0.0f, 8.0f}, 6.5f);
    AddPalm(g, "Palm1", {14.5f, 0.0f, 10.0f}, 7.5f);
    AddPalm(g, "Palm2", {-17.0f, 0.0f, 33.0f}, 8.0f);
    AddPalm(g, "Palm3", {17.5f, 0.0f, 34.0f}, 6.0f);
    Json stall = Object("Stall", {-11.0f, 0.0f, 2.0f});
    AddBox(stall, "Table", {0.0f, 0.45f, 0.0f}, {3.0f, 0.9f, 1.2f}, Rgb(130, 96, 60));
    for (float x : {-1.4f, 1.4f})
        AddBox(stall, "Pole" + std::to_string(static_cast<int>(x * 10)), {x, 1.2f, 0.5f}, {0.1f, 2.4f, 0.1f},
               Rgb(90, 70, 50), {}, false);
    AddBox(stall, "Canopy", {0.0f, 2.4f, 0.2f}, {3.4f, 0.08f, 2.0f}, Rgb(180, 50, 44), {-12.0f, 0.0f, 0.0f},
           false);
    AddChild(g, std::move(stall));
    // The turn of 24 degrees belongs to the whole car, so its parts are laid out as if it stood
    // straight.
    Json car = Object("Car", {9.0f, 0.0f, 6.5f}, {0.0f, 24.0f, 0.0f});
    AddBox(car, "Body", {0.0f, 0.75f, 0.0f}, {1.9f, 0.8f, 4.2f}, Rgb(92, 70, 56));
    AddBox(car, "Cabin", {0.0f, 1.45f, -0.2f}, {1.7f, 0.65f, 2.2f}, Rgb(60, 48, 40), {}, false);
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.4f, 1.4f})
            AddCylinder(
                car,
                "Wheel" + std::to_string(static_cast<int>(x * 10)) + std::to_string(static_cast<int>(z * 10)),
                {x, 0.35f, z}, 0.7f, 0.3f, Rgb(30, 28, 26), {0.0f, 0.0f, 90.0f}, false);
    AddChild(g, std::move(car));
    // Tyre tracks, rubble and a water well.
    for (float x : {-0.9f, 0.9f})
        AddDecal(g, "Track" + std::to_string(static_cast<int>(x * 10)), {x + 3.0f, 0.0f, 10.0f},
                 {0.35f, 14.0f}, Rgb(170, 134, 88), 8.0f);
    AddBox(g, "Rubble0", {-5.5f, 0.2f, 9.0f}, {0.9f, 0.4f, 0.7f}, kMudDark, {0.0f, 30.0f, 0.0f});
    AddBox(g, "Rubble1", {-4.8f, 0.15f, 9.6f}, {0.5f, 0.3f, 0.5f}, kMudDark, {0.0f, 65.0f, 0.0f});
    AddCylinder(g, "Well", {6.0f, 0.45f, 9.5f}, 1.6f, 0.9f, Rgb(176, 150, 112));
    // A thin disc lying on the well's top at 0.9. It is 0.4 narrower than the well, which leaves a
    // rim of 0.2 around the water.
    AddCylinder(g, "WellWater", {6.0f, 0.91f, 9.5f}, 1.2f, 0.02f, Rgb(40, 70, 90), {}, false);
    // Wheel ruts and a dusty path through the gate.
    AddDecal(g, "Path", {0.0f, 0.0f, 22.0f}, {5.0f, 40.0f}, Rgb(204, 172, 124));
}

// Fills the whole space between the two corners with a solid building, with windows on its -Z face
// at 0.2, 0.5 and 0.8 of the width.
void PlatformBlock(Json& g, glm::vec3 lo, glm::vec3 hi, int index) {
    const glm::vec3 size = hi - lo;
    const glm::vec3 center = (lo + hi) / 2.0f;
    const glm::vec4 color = index == 0 ? Rgb(228, 198, 152) : Rgb(212, 174, 128);
    AddBox(g, "Block" + std::to_string(index), center, size, color);
    const float face = lo.z - 0.03f;
    for (int i = 0; i < 3; ++i)
        AddBox(g, "BlockWindow" + std::to_string(index) + std::to_string(i),
               {lo.x + size.x * (0.2f + 0.3f * i), hi.y * 0.55f, face}, {0.9f, 1.1f, 0.06f}, kOpening, {},
               false);
    // A low wall along the rear edge, its back level with hi.z. It rises to 1.3 above the block's
    // top.
    AddBox(g, "BlockBackWall" + std::to_string(index), {center.x, hi.y + 0.7f, hi.z - 0.1f},
           {size.x, 1.2f, 0.2f}, Shade(color, 0.92f));
}

}  // namespace

Theme DesertTheme() {
    Theme t;
    t.sceneName = "Level_Desert";
    t.ground = Rgb(190, 152, 100);
    t.roof = Rgb(170, 136, 96);
    t.bridge = Rgb(122, 88, 54);
    t.ramp = Rgb(200, 164, 116);
    t.skyHigh = Rgb(124, 176, 226);
    t.skyHaze = Rgb(240, 222, 184);
    t.lightColor = Rgb(255, 238, 208);
    t.lightIntensity = 0.75f;
    t.lightRotation = {55.0f, -40.0f, 0.0f};
    // The deepest building, the hall, has its walls end at z 51, so the ground has to reach
    // further than that.
    t.groundMaxZ = 54.0f;
    t.upper.height = 3.6f;
    t.obstacleKinds = {7, 6, 5};
    t.obstacleColors = {Rgb(140, 100, 60), Rgb(160, 120, 70), Rgb(232, 190, 50)};
    // The three functions carry what colours cannot: they add this theme's own objects to the
    // scene passed to them.
    t.platformBlock = PlatformBlock;
    t.coverProp = CoverProp;
    t.scenery = Scenery;
    return t;
}

}  // namespace level_gen
