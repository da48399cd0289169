/*
 * Covers the way from geometry to answers: NavMeshBuilder bakes boxes, cylinders and triangles
 * into a blob, NavMesh::LoadFromBytes checks and opens it, and Navigation answers queries on it.
 * Bad input is expected to give an empty or missing result and a warning in the log, and a failed
 * load must leave the mesh already in use untouched. The query tests run on the small shared
 * level, whose ramp, crates and unreachable block give complete, bent and partial paths.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/detail/blob_format.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
#include "tests/engine/nav/nav_fixture.h"

namespace engine {
namespace {

using namespace nav_test;

class NavQueryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(nav.LoadMesh(SmallLevelBlob(), "small level")); }
    World world;
    Navigation& nav = Navigation::Of(world);
};

TEST(NavMeshBuilder, BakesALevelThatLoadsBackWithItsAgentSize) {
    NavBuildReport report;
    const std::vector<std::uint8_t> blob =
        NavMeshBuilder::Build(SmallLevel(), {.agentRadius = 0.3f, .agentHeight = 1.7f}, &report);
    ASSERT_FALSE(blob.empty());
    EXPECT_GT(report.polygons, 0);
    // 20 divided by 0.15 is 133.3, and the grid keeps the 133 whole cells.
    EXPECT_EQ(report.gridWidth, 133);  // 20 m of floor at 0.15 m cells

    std::optional<NavMesh> mesh = NavMesh::LoadFromBytes(blob);
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(mesh->PolygonCount(), report.polygons);
    EXPECT_FLOAT_EQ(mesh->AgentRadius(), 0.3f);
    EXPECT_FLOAT_EQ(mesh->AgentHeight(), 1.7f);
    // The climb height wasn't among the settings given above, so this is the builder's default.
    EXPECT_FLOAT_EQ(mesh->AgentMaxClimb(), 0.4f);
    EXPECT_GE(mesh->BoundsMax().y, kDeckHeight);  // the deck is part of the mesh
    // A second bake from equal input must give the same bytes.
    EXPECT_EQ(NavMeshBuilder::Build(SmallLevel(), {.agentRadius = 0.3f, .agentHeight = 1.7f}),
              blob);  // stable
}

TEST(NavMeshBuilder, RefusesGeometryItCannotBakeWithOneWarning) {
    NavGeometry noFloor;
    noFloor.AddBox(glm::mat4(1.0f), kCrateA, {1.0f, 1.0f, 1.0f}, NavSurface::Blocking);
    NavGeometry steep;  // a walkable ramp of 60 degrees is too steep
    // The triangle rises 1.73 m over 1 m, which is 60 degrees. Its corners are ordered so that it
    // faces up, which leaves the slope as the reason for the refusal.
    steep.vertices = {{0, 0, 0}, {0, 1.73f, 1}, {1, 0, 0}};
    steep.AddTriangle(0, 1, 2, NavSurface::Walkable);
    NavGeometry badIndex = SmallLevel();
    badIndex.indices[4] = 100000;
    NavGeometry missingSurface = SmallLevel();
    // Each triangle needs its own surface entry, so removing one makes the two lists disagree.
    missingSurface.surfaces.pop_back();
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* warning;
    };
    const Case cases[] = {
        {"only crates", noFloor, {}, "no walkable triangle"},
        {"too steep", steep, {}, "no walkable triangle"},
        {"bad index", badIndex, {}, "a vertex that does not exist"},
        {"missing surface", missingSurface, {}, "one surface per triangle"},
        {"zero cell size", SmallLevel(), {.cellSize = 0.0f}, "settings are out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(NavMeshBuilder::Build(c.geometry, c.settings).empty());
        // The shared prefix is counted to show that a refused bake reports one problem once, while
        // the next check looks for the specific reason.
        EXPECT_EQ(log.Count("nav: cannot bake"), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, c.warning));
    }
}

TEST(NavMeshBuilder, CylindersBlockOrCarryAgentsLikeBoxes) {
    NavGeometry g;
    g.AddBox(glm::mat4(1.0f), {0.0f, -0.1f, 0.0f}, {12.0f, 0.2f, 12.0f}, NavSurface::Walkable);
    // The argument before the surface picks the axis: 1 stands the cylinder up along y, and 0 lays
    // it along x.
    g.AddCylinder(glm::mat4(1.0f), {0.0f, 1.5f, 0.0f}, 0.5f, 3.0f, 1, NavSurface::Blocking);   // a pillar
    g.AddCylinder(glm::mat4(1.0f), {3.0f, 0.15f, 3.0f}, 1.5f, 0.3f, 1, NavSurface::Walkable);  // a low drum
    g.AddCylinder(glm::mat4(1.0f), {-3.0f, 0.5f, 3.0f}, 0.4f, 4.0f, 0,
                  NavSurface::Blocking);  // a pipe along x
    World world;
    Navigation& nav = Navigation::Of(world);
    ASSERT_TRUE(nav.LoadMesh(NavMeshBuilder::Build(g)));
    // The pillar's top is at 3 m. Being flat isn't enough to make it walkable, because its surface
    // is Blocking.
    EXPECT_FALSE(nav.SamplePosition({0.0f, 3.0f, 0.0f}, 0.3f).has_value());
    EXPECT_FALSE(nav.SamplePosition({0.0f, 0.0f, 0.0f}, 0.3f).has_value());
    // The pipe's underside is only 0.1 m above the floor (0.5 minus the radius of 0.4), so no
    // agent fits beneath it.
    EXPECT_FALSE(nav.SamplePosition({-3.0f, 0.0f, 3.0f}, 0.3f).has_value());
    const std::optional<glm::vec3> drumTop = nav.SamplePosition({3.0f, 0.3f, 3.0f}, 0.2f);
    ASSERT_TRUE(drumTop.has_value());
    EXPECT_TRUE(nav.IsReachable({-4.0f, 0.0f, -4.0f}, *drumTop));  // a 0.3 m step is climbed
    const NavPath around = nav.FindPath({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(around.status, NavPathStatus::Complete);
    // A straight path has just its start and its end, so a third corner proves a bend.
    EXPECT_GT(around.corners.size(), 2u);  // round the pillar, not through it
}

TEST(NavMesh, RefusesDamagedBlobsAndTheServiceKeepsItsMesh) {
    const std::vector<std::uint8_t>& good = SmallLevelBlob();
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    struct Case {
        const char* name;
        Damage damage;
        const char* warning;
    };
    // Each case names the warning it expects, so the loader has to tell these kinds of damage
    // apart. The exclusive or in the flipped byte case changes that byte whatever its value was.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
        {"truncated", [](auto& b) { b.resize(b.size() / 2); }, "size does not match"},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "does not start with BNAV"},
        {"newer version", [](auto& b) { b[4] = 9; }, "another format version"},
        {"flipped byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "checksum does not match"},
        {"extra byte", [](auto& b) { b.push_back(0); }, "size does not match"},
    };
    World world;
    Navigation& nav = Navigation::Of(world);
    ASSERT_TRUE(nav.LoadMesh(good, "good"));
    // The polygon count serves as a mark of the good mesh, to be compared after each refused load.
    const int polygons = nav.Mesh()->PolygonCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the damage from adding up and leaves the blob shared by
        // the other tests unchanged.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        LogCapture log;
        EXPECT_FALSE(NavMesh::LoadFromBytes(bytes, "Level_Test.nav").has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "'Level_Test.nav' is not a usable nav mesh"));
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_FALSE(nav.LoadMesh(bytes, "Level_Test.nav"));
        ASSERT_TRUE(nav.HasMesh());  // a bad file never costs the level its mesh
        EXPECT_EQ(nav.Mesh()->PolygonCount(), polygons);
    }
}

// A tile written by a faulty tool carries a valid frame and checksum, so its own counts and indices are
// checked.
TEST(NavMesh, RefusesTilesWhoseCountsOrIndicesDoNotFitTheirData) {
    const std::vector<std::uint8_t>& good = SmallLevelBlob();
    const std::size_t frame = sizeof(detail::NavBlobHeader);
    // Offsets are counted from the start of the tile, behind the blob's own header. The bytes are
    // copied out because their address need not be aligned for an int.
    auto readInt = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, good.data() + frame + at, 4);
        return v;
    };
    const std::int32_t vertCount = readInt(28);
    const std::size_t headerBytes = 100;  // sizeof(dtMeshHeader), already a multiple of four
    // The polygons follow the vertices, which take 12 bytes each as three floats. The last 4 bytes
    // skip the field in front of a polygon's corner list. With 10 vertices this gives 100 + 120 +
    // 4 = 224.
    const std::size_t firstPolyVerts = headerBytes + 12 * static_cast<std::size_t>(vertCount) + 4;
    struct Case {
        const char* name;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        const char* warning;
    };
    const Case cases[] = {
        {"not a Detour tile", 0, {0, 0, 0, 0}, "not a Detour tile"},
        {"more polygons than stored", 24, {0xA0, 0x86, 0x01, 0x00}, "shorter than its counts say"},
        {"negative vertex count", 28, {0xFF, 0xFF, 0xFF, 0xFF}, "counts are out of range"},
        {"polygon corner out of range", firstPolyVerts, {0xFE, 0xFF}, "names a vertex that does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the tile is copied and altered. WrapNavTile then puts a new frame around it, so the
        // load gets past the frame checks and reaches those on the tile's contents.
        std::vector<std::uint8_t> tile(good.begin() + static_cast<std::ptrdiff_t>(frame), good.end());
        std::copy(c.bytes.begin(), c.bytes.end(), tile.begin() + static_cast<std::ptrdiff_t>(c.at));
        LogCapture log;
        EXPECT_FALSE(NavMesh::LoadFromBytes(detail::WrapNavTile(tile)).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Warn, c.warning));
    }
}

TEST_F(NavQueryTest, TheRampJoinsTheDeckToTheFloor) {
    const glm::vec3 floorPoint(-5.0f, 0.0f, 6.0f);
    EXPECT_TRUE(nav.IsReachable(floorPoint, kDeckPoint));
    EXPECT_TRUE(nav.IsReachable(kDeckPoint, floorPoint));
    const NavPath path = nav.FindPath(floorPoint, kDeckPoint);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, kDeckHeight, 0.15f);
    // The way up is the ramp: the path passes its foot, well away from the straight line to the deck.
    bool passesRampFoot = false;
    // The start is at z = 6 and the deck point at z = 2, so a direct line never comes near the
    // ramp foot at z = -6. A low corner with z below -5 can only come from the detour to the ramp.
    for (const glm::vec3& c : path.corners) passesRampFoot |= c.z < kRampFoot.z + 1.0f && c.y < 0.3f;
    EXPECT_TRUE(passesRampFoot);
    EXPECT_GT(path.Length(), glm::distance(floorPoint, kDeckPoint) + 3.0f);
    // Under the deck there is headroom, so the floor below it is walkable too.
    EXPECT_TRUE(nav.SamplePosition({6.0f, 0.0f, 3.0f}, 0.3f).has_value());
}

TEST_F(NavQueryTest, CratesAreNotWalkedOnAndTheirSurroundingsAreKeptClear) {
    struct Case {
        const char* name;
        glm::vec3 point;
        bool onMesh;
    };
    // A crate reaches 0.5 m from its centre, so an offset of 0.7 lies 0.2 m from its side and an
    // offset of 1.5 a full metre away. The -0.5 on y brings these points down to floor level.
    const Case cases[] = {
        {"crate top", kCrateA + glm::vec3(0.0f, 0.5f, 0.0f), false},
        {"beside the crate, inside the agent radius", kCrateA + glm::vec3(0.7f, -0.5f, 0.0f), false},
        {"a metre from the crate", kCrateA + glm::vec3(1.5f, -0.5f, 0.0f), true},
        {"the island top", kIslandPoint, true},
        {"open floor", {0.0f, 0.0f, -4.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search radius is kept small, as a larger one could find the free floor next to a
        // blocked point and hide the difference.
        const std::optional<glm::vec3> p = nav.SamplePosition(c.point, 0.2f);
        EXPECT_EQ(p.has_value(), c.onMesh);
    }
    // A path across a crate goes round it.
    const NavPath around =
        nav.FindPath(kCrateA - glm::vec3(2.0f, 0.5f, 0.0f), kCrateA + glm::vec3(2.0f, -0.5f, 0.0f));
    ASSERT_EQ(around.status, NavPathStatus::Complete);
    EXPECT_GT(around.corners.size(), 2u);
    // The crate top is at 1 m, so low corners show that the path goes round and not over it.
    for (const glm::vec3& c : around.corners) EXPECT_LT(c.y, 0.3f);
}

TEST_F(NavQueryTest, UnreachablePointsGivePartialOrInvalidPaths) {
    const glm::vec3 floorPoint(0.0f, 0.0f, -4.0f);
    EXPECT_FALSE(nav.IsReachable(floorPoint, kIslandPoint));
    const NavPath partial = nav.FindPath(floorPoint, kIslandPoint);
    // A partial path still has corners and can be walked, unlike the invalid one for a point far
    // from any mesh.
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    EXPECT_LT(partial.corners.back().y, 0.3f);  // it ends on the floor beside the block
    EXPECT_EQ(nav.FindPath(floorPoint, {50.0f, 0.0f, 50.0f}).status, NavPathStatus::Invalid);
    EXPECT_FALSE(nav.SamplePosition({50.0f, 0.0f, 50.0f}).has_value());

    // Each world has its own Navigation, so the mesh loaded by the fixture isn't visible here.
    // Even a path from a point to itself is invalid without a mesh.
    World bare;
    Navigation& none = Navigation::Of(bare);  // no mesh loaded: every query is empty
    EXPECT_EQ(none.FindPath(floorPoint, floorPoint).status, NavPathStatus::Invalid);
    EXPECT_FALSE(none.IsReachable(floorPoint, floorPoint));
    EXPECT_FALSE(none.SamplePosition(floorPoint).has_value());
}

}  // namespace
}  // namespace engine
