/*
 * Builds the lists of named drawing recipes for sprites and chapter backdrops. AllIcons and
 * AllBackdrops paint nothing themselves: they store closures that run later, when a caller passes
 * a Canvas whose cell is already set. The closures copy what they need, because the locals and
 * arguments they were built from are gone by then. Pictures are layered back to front, usually a
 * dark silhouette first and a smaller coloured shape over it, so the order of calls within a
 * recipe matters. Coordinates are laid out for a 128x128 cell, except in the frames, which follow
 * their own size.
 */
#include "tools/sprite_gen/icons.h"

#include <cmath>

namespace sprite_gen {

namespace {

// Doubles as the outline colour: shapes are drawn in it first, then again slightly smaller in
// their own colour, and the rim left over is the outline.
constexpr Color kInk{28, 30, 36, 255};
constexpr Color kSteel{78, 84, 96, 255};
constexpr Color kSteelLight{128, 136, 150, 255};
constexpr Color kWood{142, 92, 52, 255};
constexpr Color kOlive{92, 108, 60, 255};
constexpr Color kSand{190, 166, 112, 255};
constexpr Color kGold{246, 196, 48, 255};
constexpr Color kGoldDark{196, 132, 20, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kSkin{232, 186, 150, 255};

// A gun drawn side-on, muzzle to the right: what sets one gun's icon apart from another.
struct GunShape {
    // AllIcons fills this struct with designated initialisers, which must name the fields in the
    // order declared here. The gun is centred by its length, so a value above 128 would be clipped
    // at both ends.
    float length = 110;   // receiver + barrel, pixels of the 128 cell
    float barrel = 0.3f;  // barrel share of the length
    Color body{};
    Color stock{};
    bool scope = false;      // snipers and marksman rifles
    bool drum = false;       // drum magazine (machine guns)
    bool curvedMag = false;  // AK-style magazine
    bool bipod = false;
    bool multiBarrel = false;  // the minigun
};

// Places each part relative to the gun's left end, its centre line midY and the receiver length,
// so changing length or barrel moves the parts together. Parts overlap by a pixel or two to leave
// no seams, which is why their order counts.
void DrawGun(Canvas& c, const GunShape& g) {
    const float left = (128 - g.length) / 2;
    const float midY = 62;
    // For the AK47, length 112 and barrel 0.3 give left = 8 and receiver = 78.4.
    const float receiver = g.length * (1 - g.barrel);
    // Stock.
    c.Polygon({{left, midY - 6},
               {left + 26, midY - 8},
               {left + 26, midY + 8},
               {left + 2, midY + 16},
               {left, midY + 14}},
              kInk);
    c.Polygon({{left + 2, midY - 4},
               {left + 25, midY - 6},
               {left + 25, midY + 6},
               {left + 4, midY + 13},
               {left + 2, midY + 11}},
              g.stock);
    // Receiver.
    c.RoundRect(left + 22, midY - 10, receiver - 16, 20, 4, kInk);
    // The body ends at left + receiver + 4, which is also bx; barrels start 2 px before that,
    // tucked over the receiver's dark rim.
    c.RoundRect(left + 24, midY - 8, receiver - 20, 16, 3, g.body);
    // Barrel(s).
    const float bx = left + 20 + receiver - 16;
    // The terms cancel so that bx + bl is always left + length, the muzzle end. For the AK47, bx =
    // 90.4 and bl = 29.6, ending at 120. Keep the constants here and in bx in step.
    const float bl = g.length - receiver - 4;
    if (g.multiBarrel) {
        // Bars 5 px tall at a 6 px pitch leave a 1 px gap between barrels. The lighter middle one
        // sets them apart, since this branch draws no outline or muzzle block.
        for (int i = 0; i < 3; ++i)
            c.RoundRect(bx - 2, midY - 8 + i * 6, bl + 2, 5, 2, i == 1 ? kSteelLight : kSteel);
    } else {
        c.RoundRect(bx - 2, midY - 4, bl + 2, 7, 2, kInk);
        c.RoundRect(bx - 1, midY - 3, bl, 5, 2, kSteelLight);
        c.RoundRect(bx + bl - 6, midY - 5, 6, 9, 1, kInk);  // muzzle
    }
    // Grip and trigger guard.
    c.Polygon({{left + 34, midY + 8}, {left + 44, midY + 8}, {left + 40, midY + 26}, {left + 31, midY + 26}},
              kInk);
    // The ring spans left + 44 to left + 56, so it starts right where the top of the grip ends.
    c.Ring(left + 50, midY + 11, 6, 2, kInk);
    // Magazine.
    const float mx = left + 22 + receiver * 0.45f;
    // The drum wins if both magazine flags are set; with neither, a straight box magazine is
    // drawn. The box and curved ones start at midY + 8, overlapping the receiver's lower edge by 2
    // px.
    if (g.drum) {
        c.Circle(mx + 6, midY + 18, 11, kInk);
        c.Circle(mx + 6, midY + 18, 8, kSteel);
    } else if (g.curvedMag) {
        c.Polygon({{mx, midY + 8}, {mx + 11, midY + 8}, {mx + 17, midY + 30}, {mx + 7, midY + 32}}, kInk);
        c.Polygon({{mx + 2, midY + 9}, {mx + 9, midY + 9}, {mx + 14, midY + 28}, {mx + 8, midY + 29}},
                  kSteel);
    } else {
        c.RoundRect(mx, midY + 8, 10, 20, 2, kInk);
        // Starts level with the dark box but is 2 px shorter, so the rim shows at the sides and
        // bottom only.
        c.RoundRect(mx + 2, midY + 8, 6, 18, 1, kSteel);
    }
    if (g.scope) {
        c.RoundRect(left + 30, midY - 24, 44, 11, 5, kInk);
        c.RoundRect(left + 32, midY - 22, 40, 7, 3, kSteel);
        c.Circle(left + 72, midY - 18, 5, Color{120, 200, 255, 255});
        // The two mounts run from midY - 14 to midY - 9, bridging the gap between the tube's
        // bottom at midY - 13 and the receiver's top at midY - 10.
        c.RoundRect(left + 44, midY - 14, 4, 5, 1, kInk);
        c.RoundRect(left + 58, midY - 14, 4, 5, 1, kInk);
    } else {
        // Its lower edge is at midY - 10, exactly on top of the receiver.
        c.RoundRect(left + 40, midY - 15, 22, 5, 2, kInk);  // carry rail
    }
    if (g.bipod) {
        // The legs are measured back from the muzzle, one leaning rearward and one forward. They
        // attach up to 24 px behind it, so the barrel needs to be longer than that; the shortest
        // one with a bipod, the M249's, is about 36 px.
        c.Polygon({{bx + bl - 24, midY + 2},
                   {bx + bl - 20, midY + 2},
                   {bx + bl - 28, midY + 24},
                   {bx + bl - 32, midY + 24}},
                  kInk);
        c.Polygon({{bx + bl - 22, midY + 2},
                   {bx + bl - 18, midY + 2},
                   {bx + bl - 12, midY + 24},
                   {bx + bl - 16, midY + 24}},
                  kInk);
    }
}

// Width, height and border keep the Icon defaults, which match the 128 px cell DrawGun assumes.
Icon GunIcon(const std::string& name, GunShape shape) {
    return {.name = "GunIcon_" + name, .draw = [shape](Canvas& c) { DrawGun(c, shape); }};
}

// A soldier's head: face, helmet or cap, and a coloured band that tells the skins apart.
void DrawHead(Canvas& c, Color helmet, Color band, bool hair, float scale = 1.0f, float ox = 0,
              float oy = 0) {
    // Scales about the cell's origin, not the head's centre; ox and oy are added afterwards in
    // unscaled pixels and have to recentre a smaller head.
    auto s = [&](float v) { return v * scale; };
    c.Circle(ox + s(64), oy + s(70), s(36), kInk);
    c.Circle(ox + s(64), oy + s(70), s(33), kSkin);
    if (hair) {
        // One concave outline: over the crown, down both sides to y = 100 and back up to a fringe
        // at y = 52, leaving the face open. The `helmet` colour is used for the hair here.
        c.Polygon({{ox + s(30), oy + s(66)},
                   {ox + s(36), oy + s(34)},
                   {ox + s(64), oy + s(24)},
                   {ox + s(92), oy + s(34)},
                   {ox + s(98), oy + s(66)},
                   {ox + s(104), oy + s(100)},
                   {ox + s(90), oy + s(100)},
                   {ox + s(88), oy + s(52)},
                   {ox + s(40), oy + s(52)},
                   {ox + s(38), oy + s(100)},
                   {ox + s(24), oy + s(100)}},
                  helmet);
    } else {
        // Spans x 26 to 102, slightly wider than the head's 28 to 100, so it covers the outline at
        // the sides.
        c.Polygon({{ox + s(26), oy + s(62)},
                   {ox + s(32), oy + s(36)},
                   {ox + s(64), oy + s(22)},
                   {ox + s(96), oy + s(36)},
                   {ox + s(102), oy + s(62)}},
                  helmet);
    }
    // Drawn after the helmet or hair so that it lies on top. It starts at y = 52, right where the
    // fringe ends.
    c.RoundRect(ox + s(30), oy + s(52), s(68), s(8), s(3), band);
    c.Circle(ox + s(52), oy + s(76), s(4), kInk);
    c.Circle(ox + s(76), oy + s(76), s(4), kInk);
    c.RoundRect(ox + s(54), oy + s(90), s(20), s(4), s(2), Color{150, 80, 70, 255});
}

// Squash scales only the width while the height stays fixed, so a falling value looks like a coin
// turning edge-on.
void DrawCoin(Canvas& c, float squash) {
    const float w = 40 * squash;
    auto ellipse = [&](float rx, float ry, Color col) {
        std::vector<Point> pts;
        for (int i = 0; i < 48; ++i) {
            // Steps of 7.5 degrees around a full turn. The polygon closes itself, so the first
            // point is not repeated.
            const float a = static_cast<float>(i) / 48 * 6.2831853f;
            pts.push_back({64 + rx * std::cos(a), 64 + ry * std::sin(a)});
        }
        c.Polygon(pts, col);
    };
    // The minimum widths keep a thin coin visible. At squash 0.08, w is 3.2, so the radii are 7.2
    // and 3.2, and the innermost would be -2.8 but becomes 1.
    ellipse(std::max(w + 4, 3.0f), 44, kInk);
    ellipse(std::max(w, 1.5f), 40, kGoldDark);
    ellipse(std::max(w - 6, 1.0f), 34, kGold);
    // The mark narrows with the coin, 7 px wide at 0.7, and is dropped at 0.5 and below.
    if (squash > 0.5f) c.RoundRect(64 - 5 * squash, 44, 10 * squash, 40, 3, kGoldDark);
}

void DrawDiamond(Canvas& c) {
    c.Polygon({{24, 48}, {44, 24}, {84, 24}, {104, 48}, {64, 108}}, kInk);
    c.Polygon({{30, 48}, {46, 29}, {82, 29}, {98, 48}, {64, 100}}, Color{80, 200, 255, 255});
    // Shares the y = 48 line and the bottom tip with the shape under it, so it darkens exactly the
    // lower half.
    c.Polygon({{30, 48}, {98, 48}, {64, 100}}, Color{40, 150, 230, 255});
    c.Polygon({{46, 29}, {64, 48}, {82, 29}}, Color{190, 240, 255, 255});
}

void DrawBolt(Canvas& c) {
    c.Polygon({{72, 10}, {30, 72}, {60, 72}, {48, 118}, {98, 50}, {66, 50}, {80, 10}}, kInk);
    c.Polygon({{71, 18}, {38, 67}, {65, 67}, {56, 104}, {90, 55}, {60, 55}, {74, 18}},
              Color{120, 230, 80, 255});
}

void DrawBox(Canvas& c) {
    c.RoundRect(20, 40, 88, 68, 6, kInk);
    c.RoundRect(24, 44, 80, 60, 4, kOlive);
    c.RoundRect(20, 30, 88, 20, 5, kInk);
    c.RoundRect(24, 33, 80, 14, 3, Color{120, 140, 76, 255});
    // Drawn last and from the lid's top at y = 30 to the box's bottom at y = 108, so the ribbon
    // crosses both.
    c.RoundRect(58, 30, 12, 78, 2, kGold);
}

// Map badge: the head on a round plate with a pin.
void DrawMapIcon(Canvas& c, Color plate, Color helmet, Color band, bool hair) {
    // Comes first so that the plate hides its upper part. The plate's rim ends at y = 110, leaving
    // the last 16 px as the pin's tip.
    c.Polygon({{44, 96}, {84, 96}, {64, 126}}, kInk);
    c.Circle(64, 56, 54, kInk);
    c.Circle(64, 56, 50, plate);
    // At scale 0.7 the face centre (64, 70) becomes (44.8, 49); adding 19 and 7 puts it at (63.8,
    // 56), the middle of the plate. Change the scale and the offsets together.
    DrawHead(c, helmet, band, hair, 0.7f, 19, 7);
}

// The panel is inset by 1 px on each side, which keeps its smooth edge off the cell's boundary.
// The same border b goes to all four sides, and the cell must be set to w by h for the picture to
// fit.
Icon FrameIcon(const std::string& name, int w, int h, int b, Color fill, Color edge, float radius) {
    return {.name = name, .width = w, .height = h, .border = {b, b, b, b}, .draw = [=](Canvas& c) {
                c.Panel(1, 1, static_cast<float>(w - 2), static_cast<float>(h - 2), radius, 4, fill, edge);
            }};
}

}  // namespace

// The order of the push_back calls is the order of the result. Entries name only what differs from
// the Icon defaults of 128x128 with no border.
std::vector<Icon> AllIcons() {
    std::vector<Icon> icons;
    // Automatic guns (main slot) and snipers (second slot), as the gun table names them.
    icons.push_back(
        GunIcon("AK47", {.length = 112, .barrel = 0.3f, .body = kSteel, .stock = kWood, .curvedMag = true}));
    // A body in the outline colour hides the inset, so the receiver reads as one dark block.
    icons.push_back(GunIcon("M4A1", {.length = 108, .barrel = 0.32f, .body = kInk, .stock = kSteel}));
    icons.push_back(GunIcon("UMP45", {.length = 88, .barrel = 0.2f, .body = kSteel, .stock = kInk}));
    icons.push_back(GunIcon("Vector", {.length = 84, .barrel = 0.18f, .body = kSand, .stock = kInk}));
    icons.push_back(
        GunIcon("AUG", {.length = 104, .barrel = 0.3f, .body = kOlive, .stock = kOlive, .scope = true}));
    icons.push_back(GunIcon("SCARH", {.length = 112, .barrel = 0.3f, .body = kSand, .stock = kSand}));
    icons.push_back(
        GunIcon("Galatz", {.length = 116, .barrel = 0.34f, .body = kWood, .stock = kWood, .scope = true}));
    icons.push_back(GunIcon(
        "M249",
        {.length = 118, .barrel = 0.34f, .body = kOlive, .stock = kInk, .drum = true, .bipod = true}));
    icons.push_back(GunIcon(
        "Minigun",
        {.length = 118, .barrel = 0.45f, .body = kSteel, .stock = kInk, .drum = true, .multiBarrel = true}));
    icons.push_back(
        GunIcon("Kar98k", {.length = 122, .barrel = 0.42f, .body = kWood, .stock = kWood, .scope = true}));
    icons.push_back(GunIcon(
        "AWM",
        {.length = 122, .barrel = 0.4f, .body = kOlive, .stock = kOlive, .scope = true, .bipod = true}));
    // The scope and the magazine are chosen independently, so any pairing works.
    icons.push_back(GunIcon(
        "SVD",
        {.length = 122, .barrel = 0.42f, .body = kWood, .stock = kWood, .scope = true, .curvedMag = true}));
    // At length 124 the gun runs from x = 2 to x = 126, leaving just 2 px at either end of the
    // cell.
    icons.push_back(GunIcon(
        "M200",
        {.length = 124, .barrel = 0.44f, .body = kInk, .stock = kSteel, .scope = true, .bipod = true}));
    icons.push_back(GunIcon(
        "Barrett",
        {.length = 124, .barrel = 0.4f, .body = kSteel, .stock = kInk, .scope = true, .bipod = true}));

    // Skins: heads for the shop and map badges for the level map.
    const Color recruitHelmet = kOlive, rangerHelmet{60, 80, 130, 255}, valkyrieHair{120, 60, 30, 255};
    icons.push_back(
        {.name = "Head_Recruit", .draw = [=](Canvas& c) { DrawHead(c, recruitHelmet, kSand, false); }});
    icons.push_back({.name = "Head_Ranger", .draw = [=](Canvas& c) {
                         DrawHead(c, rangerHelmet, Color{220, 60, 60, 255}, false);
                     }});
    // The true flag selects the hair outline, so the first colour is the hair's.
    icons.push_back({.name = "Head_Valkyrie", .draw = [=](Canvas& c) {
                         DrawHead(c, valkyrieHair, Color{200, 80, 200, 255}, true);
                     }});
    // The map badges repeat the helmet and band colours of the matching heads; change both entries
    // together to keep a skin recognisable.
    icons.push_back({.name = "MapIcon_Recruit",
                     .draw = [=](Canvas& c) { DrawMapIcon(c, kSand, recruitHelmet, kSand, false); }});
    icons.push_back(
        {.name = "MapIcon_Ranger", .draw = [=](Canvas& c) {
             DrawMapIcon(c, Color{150, 190, 255, 255}, rangerHelmet, Color{220, 60, 60, 255}, false);
         }});
    icons.push_back(
        {.name = "MapIcon_Valkyrie", .draw = [=](Canvas& c) {
             DrawMapIcon(c, Color{255, 170, 220, 255}, valkyrieHair, Color{200, 80, 200, 255}, true);
         }});

    // Currencies and rewards; the "Wheel-" variants are what reward lists fall back to.
    icons.push_back({.name = "Icon_Gold", .draw = [](Canvas& c) { DrawCoin(c, 1.0f); }});
    // DrawDiamond already has the signature that draw expects and is stored directly; DrawCoin
    // takes a squash too and needs a lambda.
    icons.push_back({.name = "Icon_Diamond", .draw = DrawDiamond});
    icons.push_back({.name = "Icon_Stamina", .draw = DrawBolt});
    icons.push_back({.name = "Icon_Box", .draw = DrawBox});
    // The white disc leaves a 4 px dark ring. Squash 0.8 narrows the coin to a 36 px half-width
    // with its outline, but its height stays 88 px.
    icons.push_back({.name = "Wheel-Gold", .draw = [](Canvas& c) {
                         c.Circle(64, 64, 60, kInk);
                         c.Circle(64, 64, 56, kWhite);
                         DrawCoin(c, 0.8f);
                     }});
    icons.push_back({.name = "Wheel-Diamond", .draw = [](Canvas& c) {
                         c.Circle(64, 64, 60, kInk);
                         c.Circle(64, 64, 56, kWhite);
                         DrawDiamond(c);
                     }});
    // The bolt's tips at (80, 10) and (48, 118) lie about 56 px from the centre, so they just
    // reach the ring.
    icons.push_back({.name = "Wheel-Stamina", .draw = [](Canvas& c) {
                         c.Circle(64, 64, 60, kInk);
                         c.Circle(64, 64, 56, kWhite);
                         DrawBolt(c);
                     }});
    // The flying coin's spin, for the frame animator.
    const float spin[] = {1.0f, 0.7f, 0.3f, 0.08f, 0.3f, 0.7f};
    // The count must match the spin table. The half-widths run 40, 28, 12, 3.2, 12, 28, so frame 5
    // leads back into frame 0 without a jump.
    for (int i = 0; i < 6; ++i) {
        const float s = spin[i];
        icons.push_back({.name = "Coin_" + std::to_string(i), .draw = [s](Canvas& c) { DrawCoin(c, s); }});
    }

    // Interface frames, nine-sliced.
    icons.push_back(FrameIcon("Frame_Panel", 96, 96, 24, Color{44, 52, 66, 235}, Color{16, 18, 24, 255}, 18));
    // The three buttons share size, border and radius and differ only in colour, so one can
    // replace another without changing the layout.
    icons.push_back(
        FrameIcon("Frame_Button", 96, 64, 20, Color{250, 170, 40, 255}, Color{120, 70, 10, 255}, 16));
    icons.push_back(
        FrameIcon("Frame_ButtonGreen", 96, 64, 20, Color{90, 200, 90, 255}, Color{30, 90, 30, 255}, 16));
    icons.push_back(
        FrameIcon("Frame_ButtonGray", 96, 64, 20, Color{150, 156, 166, 255}, Color{70, 74, 82, 255}, 16));
    icons.push_back(FrameIcon("Frame_Tab", 96, 64, 20, Color{70, 90, 120, 255}, Color{20, 28, 40, 255}, 12));
    icons.push_back(
        FrameIcon("Frame_Slot", 96, 96, 20, Color{230, 230, 236, 255}, Color{90, 96, 110, 255}, 12));
    // Borders of 12 px leave 8 px of the 32 px height to stretch. Radius 14 is just under half the
    // panel's 30 px height, which makes the ends almost round.
    icons.push_back(FrameIcon("Frame_Bar", 64, 32, 12, Color{30, 30, 34, 255}, Color{10, 10, 12, 255}, 14));
    // Same geometry as Frame_Bar, so the two line up when drawn at the same size.
    icons.push_back(
        FrameIcon("Frame_BarFill", 64, 32, 12, Color{230, 60, 50, 255}, Color{120, 20, 20, 255}, 14));
    // The daily missions' small reward icons and their row backdrops.
    icons.push_back({.name = "Ui_zhandou_jinbi_xiao", .draw = [](Canvas& c) { DrawCoin(c, 1.0f); }});
    // The same picture as Icon_Diamond under a second name, just as the entry before it repeats
    // Icon_Gold.
    icons.push_back({.name = "Ui_zuanshi_xiao", .draw = DrawDiamond});
    icons.push_back(FrameIcon("UI_-tongyong_xiaodiban", 64, 64, 16, Color{24, 34, 52, 255},
                              Color{80, 110, 150, 255}, 12));
    // The fill's alpha of 245 lets a little of the edge colour through from beneath: the middle
    // comes out opaque at about (39, 62, 97).
    icons.push_back(FrameIcon("UI_zhujiemian_richangrenwu_diban_1", 96, 64, 20, Color{40, 64, 100, 245},
                              Color{14, 22, 36, 255}, 14));
    icons.push_back({.name = "Icon_Lock", .draw = [](Canvas& c) {
                         // The shackle is a whole ring; the lock's body, drawn next from y = 52,
                         // covers its lower half and leaves an arch.
                         c.Ring(64, 50, 26, 9, kInk);
                         c.RoundRect(30, 52, 68, 54, 8, kInk);
                         c.RoundRect(35, 57, 58, 44, 6, kSteelLight);
                         c.Circle(64, 76, 7, kInk);
                     }});
    icons.push_back({.name = "Icon_Close", .draw = [](Canvas& c) {
                         c.Circle(64, 64, 50, kInk);
                         c.Circle(64, 64, 45, Color{220, 60, 50, 255});
                         // The cross is two separate polygons because the even-odd rule would
                         // leave a hole where the bars overlap in a single self-crossing outline.
                         c.Polygon({{42, 50}, {50, 42}, {86, 78}, {78, 86}}, kWhite);
                         c.Polygon({{78, 42}, {86, 50}, {50, 86}, {42, 78}}, kWhite);
                     }});
    return icons;
}

// Returns the backdrops in chapter order, with names that count from 1.
std::vector<Backdrop> AllBackdrops() {
    // One landscape per chapter: sky and ground colours of its area.
    struct Look {
        // The table below fills these by position, so each row reads sky, ground, hills, although
        // the hills are painted before the ground.
        Color sky, ground, hills;
    };
    const Look looks[] = {
        {{150, 200, 250, 255}, {110, 160, 80, 255}, {80, 130, 70, 255}},     // fields
        {{250, 200, 140, 255}, {214, 180, 110, 255}, {180, 140, 80, 255}},   // desert
        {{180, 200, 220, 255}, {230, 236, 244, 255}, {170, 190, 210, 255}},  // snow
        {{120, 130, 150, 255}, {100, 104, 110, 255}, {70, 74, 84, 255}},     // city
        {{60, 60, 100, 255}, {80, 60, 60, 255}, {50, 40, 50, 255}},          // night
    };
    std::vector<Backdrop> out;
    for (int i = 0; i < 5; ++i) {
        // Copied out of the local table so that the closure can keep its own Look after this
        // function returns.
        const Look l = looks[i];
        out.push_back({"Chapter_" + std::to_string(i + 1), [l](Canvas& c) {
                           // Fades from the sky colour to white at the cell's bottom, so the
                           // horizon looks pale behind the hills.
                           c.Gradient(l.sky, Color{255, 255, 255, 255});
                           c.Polygon({{0, 80}, {40, 50}, {80, 72}, {128, 44}, {128, 128}, {0, 128}}, l.hills);
                           // Reaches past the cell on the left, right and bottom, where clipping
                           // trims it; only the straight top edge at y = 92 shows.
                           c.RoundRect(-10, 92, 148, 60, 0, l.ground);
                       }});
    }
    return out;
}

}  // namespace sprite_gen
