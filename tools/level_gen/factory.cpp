// The factory: an open-topped steel hall with a catwalk across it, pipe runs, storage tanks, a press line,
// an overhead crane and hazard-striped floor.
#include "tools/level_gen/layout.h"

namespace level_gen {

namespace {

const glm::vec4 kSteel = Rgb(96, 104, 114);
const glm::vec4 kYellow = Rgb(230, 184, 30);
const glm::vec4 kPanel = Rgb(84, 102, 124);
const glm::vec4 kMachine = Rgb(44, 96, 104);

void AddPipeRun(Json& g, const std::string& name, float x, float y, float diameter, glm::vec4 color) {
    // Along Z on the wall, from the front of the hall to the back.
    AddCylinder(g, name, {x, y, 19.0f}, diameter, 62.0f, color, {90.0f, 0.0f, 0.0f}, false);
}

// Here at is the middle of the cabinet's foot, not its centre. The lamp sits just before the -Z
// face, right of the middle and at 0.8 of the height: a cabinet of 2.4 by 2.2 by 0.9 has it at
// (0.6, 1.76, -0.47).
void AddCabinet(Json& g, const std::string& name, glm::vec3 at, glm::vec3 size) {
    AddBox(g, name, at + glm::vec3(0, size.y / 2.0f, 0), size, Rgb(52, 80, 118));
    AddBox(g, name + "Lamp", at + glm::vec3(size.x * 0.25f, size.y * 0.8f, -size.z / 2.0f - 0.02f),
           {0.15f, 0.15f, 0.03f}, Rgb(80, 230, 90), {}, false);
}

// The kinds match the desert's: 2 is a low prop in front of the point, 3 one of kHighCoverHeight,
// 1 stands beside it, and the rest get a flat decal. A kind must keep its form in both themes, or
// the same point would give different cover.
void CoverProp(Json& g, const EnemyPoint& p, int index, bool upper) {
    const std::string name = (upper ? "UpperCover" : "GroundCover") + std::to_string(index);
    const glm::vec3 front = p.position + glm::vec3(-0.25f * p.side, 0.0f, -0.8f);
    switch (p.coverKind) {
        case 2:  // a pallet of steel crates
            AddBox(g, name + "Pallet", front + glm::vec3(0, 0.07f, 0), {1.4f, 0.14f, 1.0f}, Rgb(140, 104, 64),
                   {}, false);
            // Rests on the pallet's top at 0.14 and ends at 1.0.
            AddBox(g, name + "Crate", front + glm::vec3(0, 0.57f, 0), {1.3f, 0.86f, 0.9f}, Rgb(110, 120, 80));
            break;
        case 3:
            AddCabinet(g, name + "Cabinet", front, {1.2f, kHighCoverHeight, 0.8f});
            break;
        case 1:
            // The drums are 0.65 apart along Z and 0.6 across, so a slit of 0.05 stays between
            // them.
            for (int i = 0; i < 2; ++i)
                AddCylinder(g, name + "Drum" + std::to_string(i),
                            p.position + glm::vec3(-0.9f * p.side, 0.45f, -0.2f + 0.65f * i), 0.6f, 0.9f,
                            i == 0 ? Rgb(200, 50, 40) : kYellow);
            break;
        default:
            AddDecal(g, name + "Hatch", p.position, {1.5f, 1.5f}, kYellow, 45.0f);
            break;
    }
}

void Scenery(Json& g) {
    // Hall walls: ribbed steel sides, a brick back wall with a loading door, window bands up high.
    for (float side : {-1.0f, 1.0f}) {
        // The sign of side mirrors the x positions and the letter keeps the names of the two
        // walls' parts apart.
        const std::string s = side < 0 ? "L" : "R";
        // The inner face lies at 26.7 from the middle. What hangs on it is layered inward from
        // there: ribs to 26.6 and the window glow to 26.575. The small steps keep surfaces from
        // sharing a plane and flickering, so a wall that moves must take them along.
        AddBox(g, "Wall" + s, {side * 27.0f, 8.0f, 19.0f}, {0.6f, 16.0f, 62.0f}, kPanel);
        for (int i = 0; i < 15; ++i)
            AddBox(g, "Rib" + s + std::to_string(i), {side * 26.65f, 8.0f, -10.0f + i * 4.2f},
                   {0.1f, 16.0f, 0.25f}, Shade(kPanel, 0.75f), {}, false);
        AddBox(g, "Windows" + s, {side * 26.66f, 13.0f, 19.0f}, {0.06f, 2.0f, 58.0f}, Rgb(190, 208, 220), {},
               false);
        // Unlit, so the panes keep their brightness whatever the theme's light does, and set in
        // front of the ribs so that the band shows unbroken.
        AddChild(g, Primitive({.name = "WindowsGlow" + s,
                               .position = {side * 26.6f, 13.0f, 19.0f},
                               .size = {0.05f, 1.6f, 57.0f},
                               .color = Rgb(206, 222, 232),
                               .collider = false,
                               .unlit = true}));
        // Pipe runs along each wall.
        AddPipeRun(g, "Pipe" + s + "0", side * 25.9f, 2.6f, 0.7f, Rgb(52, 128, 76));
        AddPipeRun(g, "Pipe" + s + "1", side * 25.9f, 3.6f, 0.5f, Rgb(180, 44, 36));
        AddPipeRun(g, "Pipe" + s + "2", side * 25.8f, 5.0f, 0.9f, Rgb(176, 180, 186));
        // Crane rails.
        AddBox(g, "Rail" + s, {side * 25.5f, 11.5f, 19.0f}, {0.8f, 0.8f, 62.0f}, Shade(kYellow, 0.8f), {},
               false);
    }
    AddBox(g, "BackWall", {0.0f, 8.0f, 50.0f}, {54.0f, 16.0f, 0.8f}, Rgb(140, 72, 54));
    // The door's back touches the wall's front face at z 49.6, and the stripes sit on the door's
    // own front at 49.5.
    AddBox(g, "LoadingDoor", {0.0f, 3.5f, 49.55f}, {8.0f, 7.0f, 0.1f}, Rgb(70, 76, 84), {}, false);
    // Six stripes of 0.7 at steps of 1.4 leave gaps as wide as themselves. They are centred from
    // -3.5 to 3.5, within the door's width of 8.
    for (int i = 0; i < 6; ++i)
        AddBox(g, "DoorStripe" + std::to_string(i), {-3.5f + i * 1.4f, 0.4f, 49.5f}, {0.7f, 0.8f, 0.05f},
               i % 2 ? Rgb(30, 30, 30) : kYellow, {}, false);
    // Roof trusses over the open hall.
    for (int i = 0; i < 8; ++i)
        AddBox(g, "Truss" + std::to_string(i), {0.0f, 16.2f, -6.0f + i * 8.0f}, {54.0f, 0.7f, 0.4f},
               Rgb(60, 62, 66), {}, false);
    // The overhead crane's bridge and hook block.
    AddBox(g, "CraneBridge", {0.0f, 12.2f, 20.0f}, {51.0f, 1.0f, 1.4f}, kYellow, {}, false);
    // Hoist, cable and hook share x -6 and z 20, and their heights overlap by 0.05: the cable runs
    // from 10.75 down to 6.25, the hoist ends at 10.7 and the hook starts at 6.3. Moving one alone
    // would break the chain.
    AddBox(g, "CraneHoist", {-6.0f, 11.3f, 20.0f}, {2.0f, 1.2f, 2.0f}, Shade(kYellow, 0.7f), {}, false);
    AddBox(g, "CraneCable", {-6.0f, 8.5f, 20.0f}, {0.06f, 4.5f, 0.06f}, Rgb(30, 30, 30), {}, false);
    AddBox(g, "CraneHook", {-6.0f, 6.0f, 20.0f}, {0.6f, 0.6f, 0.4f}, Rgb(200, 60, 30), {}, false);
    // Storage tanks at the back left, a press line at the right, a pipe bridge across the hall.
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at{-20.0f, 0.0f, 37.0f + i * 7.0f};
        AddCylinder(g, "Tank" + std::to_string(i), at + glm::vec3(0, 5.0f, 0), 5.0f, 10.0f,
                    Rgb(200, 204, 210));
        // A flattened sphere centred on the tank's rim, so 0.8 of it rises above as a shallow lid.
        AddSphere(g, "TankCap" + std::to_string(i), at + glm::vec3(0, 10.0f, 0), {5.0f, 1.6f, 5.0f},
                  Rgb(186, 190, 196), false);
        // The tank's radius is 2.5, so an offset of 2.52 puts the plate just outside the curved
        // side, facing -Z.
        AddBox(g, "TankBand" + std::to_string(i), at + glm::vec3(0, 6.5f, -2.52f), {2.0f, 0.5f, 0.05f},
               kYellow, {}, false);
    }
    for (int i = 0; i < 3; ++i) {
        // The presses stand at z 8, 17 and 26. The heads start at a height of 3.0, where the
        // bodies end, and the motors and guards are on the side toward the middle of the hall.
        const glm::vec3 at{20.0f, 0.0f, 8.0f + i * 9.0f};
        AddBox(g, "Press" + std::to_string(i), at + glm::vec3(0, 1.5f, 0), {4.0f, 3.0f, 4.0f}, kMachine);
        AddBox(g, "PressHead" + std::to_string(i), at + glm::vec3(0, 4.2f, 0), {3.0f, 2.4f, 3.0f},
               Shade(kMachine, 0.8f), {}, false);
        // Turned to lie along X, the motor reaches from -3.2 to -1.6 while the press's side is at
        // -2.0, so its end is sunk into the press.
        AddCylinder(g, "Motor" + std::to_string(i), at + glm::vec3(-2.4f, 1.0f, -1.0f), 1.2f, 1.6f,
                    Rgb(120, 124, 130), {0.0f, 0.0f, 90.0f});
        AddBox(g, "Guard" + std::to_string(i), at + glm::vec3(-2.8f, 0.6f, 1.2f), {0.1f, 1.2f, 1.6f}, kYellow,
               {}, false);
    }
    // A quarter turn about Z lays the pipe across the hall. Its ends at x -26 and 26 stay short of
    // the walls' inner faces at 26.7.
    AddCylinder(g, "PipeBridge", {0.0f, 9.0f, 36.0f}, 0.8f, 52.0f, Rgb(52, 128, 76), {0.0f, 0.0f, 90.0f},
                false);
    AddCylinder(g, "PipeBridge2", {0.0f, 9.9f, 36.0f}, 0.5f, 52.0f, Rgb(180, 44, 36), {0.0f, 0.0f, 90.0f},
                false);
    // A forklift with a pallet, and cabinets along the front.
    Json fork = Object("Forklift", {-9.5f, 0.0f, 6.0f}, {0.0f, -30.0f, 0.0f});
    AddBox(fork, "Body", {0.0f, 0.8f, 0.0f}, {1.3f, 1.2f, 2.2f}, kYellow);
    AddBox(fork, "Cage", {0.0f, 1.9f, -0.2f}, {1.2f, 1.0f, 1.2f}, Rgb(40, 40, 40), {}, false);
    AddBox(fork, "Mast", {0.0f, 1.4f, 1.2f}, {0.9f, 2.8f, 0.12f}, Rgb(50, 50, 54), {}, false);
    AddBox(fork, "Load", {0.0f, 0.6f, 1.8f}, {1.2f, 0.9f, 1.0f}, Rgb(170, 130, 80));
    AddChild(g, std::move(fork));
    AddCabinet(g, "CabinetL", {-14.0f, 0.0f, 2.0f}, {2.4f, 2.2f, 0.9f});
    AddCabinet(g, "CabinetR", {13.5f, 0.0f, 1.5f}, {1.6f, 1.8f, 0.8f});
    // Floor slab joints, oil stains, a hazard-striped strip in front of the covers.
    for (int i = 0; i < 14; ++i)
        AddDecal(g, "Joint" + std::to_string(i), {0.0f, 0.0f, -8.0f + i * 4.0f}, {52.0f, 0.08f},
                 Rgb(70, 72, 76));
    // The two joints along the hall go on with numbers 14 and 15, after the crosswise ones at 0 to
    // 13, so no name comes twice.
    for (int i = 0; i < 2; ++i)
        AddDecal(g, "Joint" + std::to_string(14 + i), {i == 0 ? -12.0f : 12.0f, 0.0f, 19.0f}, {0.08f, 56.0f},
                 Rgb(70, 72, 76));
    AddDecal(g, "Stain0", {-2.5f, 0.0f, 7.0f}, {2.2f, 1.4f}, Rgb(62, 62, 64), 20.0f);
    AddDecal(g, "Stain1", {3.0f, 0.0f, 14.0f}, {1.6f, 2.4f}, Rgb(66, 66, 70), -35.0f);
    for (int i = 0; i < 10; ++i)
        AddDecal(g, "Stripe" + std::to_string(i), {-4.5f + i * 1.0f, 0.0f, 5.0f}, {0.5f, 0.6f},
                 i % 2 ? Rgb(30, 30, 30) : kYellow, 35.0f);
    // Crates stacked by the walkway.
    AddBox(g, "StackA", {8.5f, 0.6f, 7.0f}, {1.2f, 1.2f, 1.2f}, Rgb(160, 124, 76));
    // Its underside is at 1.2, the top of StackA. The turn of 12 degrees keeps the pile from
    // looking like one block.
    AddBox(g, "StackB", {8.4f, 1.7f, 7.0f}, {1.0f, 1.0f, 1.0f}, Rgb(170, 132, 82), {0.0f, 12.0f, 0.0f});
    AddBox(g, "StackC", {-6.5f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.4f}, Rgb(110, 120, 80));
    // Hazard lines: walkways and the loading bay.
    for (float x : {-7.5f, 7.5f})
        AddDecal(g, "Walk" + std::to_string(static_cast<int>(x)), {x, 0, 18}, {0.3f, 56}, kYellow);
    AddDecal(g, "Bay", {0.0f, 0.0f, 44.0f}, {10.0f, 6.0f}, Rgb(70, 72, 76));
}

void PlatformBlock(Json& g, glm::vec3 lo, glm::vec3 hi, int index) {
    // A catwalk on columns: open underneath, railings along both edges.
    const std::string s = std::to_string(index);
    for (int i = 0; i < 3; ++i) {
        // Spreads three columns evenly, the outer ones 0.4 inside the ends: from x -10 to 10 they
        // stand at -9.6, 0 and 9.6.
        const float x = lo.x + 0.4f + i * (hi.x - lo.x - 0.8f) / 2.0f;
        // Two rows, 0.3 inside the edges. Names get F on the lo.z side and B on the other, as with
        // the railings below. Columns start at height 0 whatever lo.y is.
        for (float z : {lo.z + 0.3f, hi.z - 0.3f})
            AddCylinder(g, "Column" + s + std::to_string(i) + (z < (lo.z + hi.z) / 2 ? "F" : "B"),
                        {x, hi.y / 2.0f, z}, 0.35f, hi.y, kYellow);
    }
    // The railing is measured from 0.2 above hi.y: the kick board fills the first 0.2 from there
    // and the rail runs 1.0 above it.
    const float top = hi.y + 0.2f;
    for (float z : {lo.z + 0.05f, hi.z - 0.05f}) {
        AddBox(g, "Rail" + s + (z < (lo.z + hi.z) / 2 ? "F" : "B"), {(lo.x + hi.x) / 2.0f, top + 1.0f, z},
               {hi.x - lo.x, 0.08f, 0.08f}, kYellow, {}, false);
        AddBox(g, "Kick" + s + (z < (lo.z + hi.z) / 2 ? "F" : "B"), {(lo.x + hi.x) / 2.0f, top + 0.1f, z},
               {hi.x - lo.x, 0.2f, 0.04f}, kYellow, {}, false);
    }
    // Runs the length of the catwalk along its middle, with its top level with hi.y.
    AddBox(g, "Beam" + s, {(lo.x + hi.x) / 2.0f, hi.y - 0.2f, (lo.z + hi.z) / 2.0f},
           {hi.x - lo.x, 0.4f, 0.4f}, kSteel);
}

}  // namespace

Theme FactoryTheme() {
    Theme t;
    t.sceneName = "Level_Factory";
    t.ground = Rgb(96, 98, 102);
    t.roof = Rgb(104, 110, 118);
    t.bridge = Rgb(104, 110, 118);
    t.ramp = Rgb(180, 150, 40);
    t.skyHigh = Rgb(150, 166, 186);
    t.skyHaze = Rgb(204, 204, 198);
    t.lightColor = Rgb(242, 246, 255);
    t.lightIntensity = 0.8f;
    t.lightRotation = {60.0f, 25.0f, 0.0f};
    // The back wall stands at this z, so the ground ends inside its thickness.
    t.groundMaxZ = 50.0f;
    t.upper.height = 4.0f;
    t.obstacleKinds = {6, 7, 5};
    t.obstacleColors = {Rgb(104, 116, 70), Rgb(232, 188, 36), Rgb(226, 226, 222)};
    // These names also exist in the desert theme; the unnamed namespace keeps the two sets apart,
    // so each theme gets its own functions.
    t.platformBlock = PlatformBlock;
    t.coverProp = CoverProp;
    t.scenery = Scenery;
    return t;
}

}  // namespace level_gen
