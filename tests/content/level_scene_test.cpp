// The shipped level scenes, opened the way a battle opens them: what the area scan finds, and the geometry
// the player, the camera and the enemies rely on.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/scene/scene_service.h"
#include "engine/core/game_object.h"
#include "engine/nav/navigation.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "tests/support/level_scene_harness.h"

namespace {

using game::EnemyPositionKind;
using game::SceneService;

// One row of the parameter list: the level number handed to the harness and the scene name that
// level has to resolve to. The name is a bare pointer that is not copied here, so the text must
// outlive the test run, as the string literals at the instantiation do.
struct LevelCase {
    int level;
    const char* sceneName;
};

// Shared setup for the whole suite. Each test runs once per LevelCase on its own fixture object,
// so the scene is opened again for every test and level. The tests then read markers and obstacles
// through Area(), and reach physics and navigation through the harness's world.
class ShippedLevelScene : public ::testing::TestWithParam<LevelCase> {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can call Area()
    // without first asking whether the level opened.
    void SetUp() override { ASSERT_TRUE(harness_.OpenLevel(GetParam().level)); }
    game::SceneAreaData& Area() { return SceneService::Instance().GetCurrentArea(); }

    testing_support::LevelSceneHarness harness_;
};

// Layer indices, compared directly with Layer() and with the layer of a ray hit. They are not bit
// masks; the casts below build their masks from layer names instead.
constexpr int kOBSystem = 9;
constexpr int kFloorLand = 11;

// The crouched battle camera of a cover point: 1.3 m up, 2 m behind along the spawn's facing.
glm::vec3 CrouchedCamera(const game::PlayerCoverPoint& cover, glm::vec3 forward) {
    // The 2 m step back assumes a unit-length forward. A cover at the origin facing (0, 0, 1)
    // gives an eye at (0, 1.3, -2). There is no sideways shift here, unlike the eyes computed in
    // the two line-of-sight tests.
    return cover.GetTransform().Position() + glm::vec3(0.0f, 1.3f, 0.0f) - 2.0f * forward;
}

TEST_P(ShippedLevelScene, OpensTheSceneOfItsRowAndFindsTheAreaCarriers) {
    EXPECT_EQ(SceneService::Instance().CurrentScene().sceneName, GetParam().sceneName);
    EXPECT_EQ(SceneService::GetActiveSceneName(), GetParam().sceneName);
    game::SceneAreaData& area = Area();
    // Fatal checks guard whatever is dereferenced afterwards; plain expectations are used where
    // the test can carry on and report more.
    ASSERT_NE(area.playerStartPoint.Get(), nullptr);
    EXPECT_NE(area.sceneProjectorShadow.Get(), nullptr);
    ASSERT_TRUE(area.cameraParams.has_value());
    EXPECT_EQ(area.cameraParams->yawLimits, glm::vec2(-35.0f, 35.0f));
    // The pair runs from the upper bound to the lower one, the reverse of the yaw pair.
    // EnemyPointsAreInFrontWithinTheCameraLimitsAndRange depends on this order when it compares
    // against x and y.
    EXPECT_EQ(area.cameraParams->pitchLimits, glm::vec2(15.0f, -25.0f));
    // The carrier is destroyed once its values are taken.
    EXPECT_EQ(engine::GameObject::Find("Area/CameraRig"), nullptr);
    engine::GameObject* ground = engine::GameObject::Find("Area/Floor/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Layer(), kFloorLand);
    engine::GameObject* sun = engine::GameObject::Find("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(sun->GetComponent<engine::Light>(), nullptr);
}

// Fixes the pairing by index that the shot tests build on: player cover 0 is the left one and
// stands behind obstacle 0, cover 1 is the right one and stands behind obstacle 1. Reordering
// either list in a scene breaks that pairing.
TEST_P(ShippedLevelScene, HasTwoPlayerCoversLeftThenRightWithTheFirstTwoObstaclesInFront) {
    game::SceneAreaData& area = Area();
    ASSERT_EQ(area.playerCoverPoints.size(), 2u);
    EXPECT_EQ(area.playerCoverPoints[0].Get()->side, game::PlayerCoverSide::Left);
    EXPECT_EQ(area.playerCoverPoints[1].Get()->side, game::PlayerCoverSide::Right);
    const glm::vec3 forward = area.playerStartPoint.Get()->GetTransform().Forward();

    ASSERT_GE(area.obstacles.Size(), 2u);
    for (std::size_t i = 0; i < area.obstacles.Size(); ++i) {
        game::CoverObstacle* o = area.obstacles.At(i);
        ASSERT_NE(o, nullptr);
        // Numbering starts at zero, so index 0 must be named "Obstacle0". A gap or a swapped pair
        // in the scene shows up here as a name mismatch.
        EXPECT_EQ(o->GetGameObject().Name(), "Obstacle" + std::to_string(i)) << "obstacles keep scan order";
        const int kind = static_cast<int>(o->kind);
        // The same three kinds for which CheckMenus demands a row in Obs_cs_Config.
        EXPECT_TRUE(kind >= 5 && kind <= 7) << "kind " << kind;
        ASSERT_NE(o->meshRenderer.Get(), nullptr);
        engine::GameObject& mesh = o->meshRenderer.Get()->GetGameObject();
        EXPECT_EQ(mesh.Layer(), kOBSystem);
        // The key is the instance id of the mesh object, not of the object carrying the
        // CoverObstacle. A ray hit reports the object that was struck, so this is what lets a hit
        // be turned back into its obstacle.
        EXPECT_EQ(area.obstacles.Entries()[i].id, std::to_string(mesh.GetInstanceID()));
        EXPECT_NEAR(mesh.GetTransform().LossyScale().y, 1.0f, 0.1f) << "about 1 m high";
        EXPECT_GT(o->FullHp(), 50.0f) << "HP from the tables";
    }
    // Only the first two obstacles belong to player covers; a scene may hold more. The expression
    // 1 - i below picks the other one of the pair and works only for indices 0 and 1.
    for (std::size_t i = 0; i < 2; ++i) {
        const game::PlayerCoverPoint& cover = *area.playerCoverPoints[i].Get();
        game::CoverObstacle& mine = *area.obstacles.At(i);
        game::CoverObstacle& other = *area.obstacles.At(1 - i);
        const glm::vec3 c = cover.GetTransform().Position();
        const glm::vec3 o = mine.GetTransform().Position();
        // The dot product is the part of the offset that lies along the facing. With an offset of
        // (0.3, 0, 0.9) and forward (0, 0, 1), ahead is 0.9 and the remainder is (0.3, 0, 0) with
        // length 0.3, so all three checks pass.
        const float ahead = glm::dot(o - c, forward);
        EXPECT_GT(ahead, 0.4f);
        EXPECT_LT(ahead, 1.5f);
        // What is left after removing the forward part holds both the sideways and the vertical
        // offset, so a difference in height uses up the same 0.6 m allowance.
        EXPECT_LT(glm::length((o - c) - ahead * forward), 0.6f) << "straight in front";
        ASSERT_NE(mine.HitPoint(), nullptr);
        const glm::vec3 hit = mine.HitPoint()->Position();
        // A positive value puts the hit point beyond the obstacle's centre as seen from the
        // player, on the side the enemies fire at.
        EXPECT_GT(glm::dot(hit - o, forward), 0.0f) << "on the enemy face";
        EXPECT_GT(hit.y, 0.6f);
        EXPECT_LT(hit.y, 1.2f);
        // The player's cover is the nearer of the first two obstacles, by hit point.
        EXPECT_LT(glm::distance(c, hit), glm::distance(c, other.HitPoint()->Position()));
    }
}

// Covers and spawns are kept in maps by position kind. The fatal contains checks come first
// because at() throws on a missing key, which would hide the real cause.
TEST_P(ShippedLevelScene, EachPositionKindHasEnoughVariedPoints) {
    game::SceneAreaData& area = Area();
    for (EnemyPositionKind kind : {EnemyPositionKind::LowerLevel, EnemyPositionKind::UpperLevel}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(area.enemyCoverPoints.contains(kind));
        ASSERT_TRUE(area.enemySpawnPoints.contains(kind));
        const auto& covers = area.enemyCoverPoints.at(kind);
        EXPECT_GE(covers.size(), 8u);
        EXPECT_GE(area.enemySpawnPoints.at(kind).size(), 2u);
        std::set<game::CoverKind> kinds;
        std::set<game::CoverSide> sides;
        for (const auto& c : covers) {
            EXPECT_EQ(c.Get()->positionKind, kind);
            // Opening a scene must leave each of these points free; an occupied flag saved into
            // the scene would fail here.
            EXPECT_FALSE(c.Get()->isOccupied);
            kinds.insert(c.Get()->kind);
            sides.insert(c.Get()->side);
        }
        // The sets drop repeats, so these count distinct values. Eight covers that all share one
        // kind would satisfy the size check above and still fail here with a count of 1.
        EXPECT_GE(kinds.size(), 3u);
        EXPECT_EQ(sides.size(), 2u);
    }
    // Upper-level points stand above the ground ones.
    EXPECT_GT(area.enemyCoverPoints.at(EnemyPositionKind::UpperLevel)[0].Get()->GetTransform().Position().y,
              2.0f);
}

// The first boss cover point serves as the hover point, and its bossPath is the route that has to
// lead to it.
TEST_P(ShippedLevelScene, HasABossSpawnAndHoverPointWithAFlightPathEndingThere) {
    game::SceneAreaData& area = Area();
    ASSERT_TRUE(area.enemySpawnPoints.contains(EnemyPositionKind::Boss));
    ASSERT_TRUE(area.enemyCoverPoints.contains(EnemyPositionKind::Boss));
    const game::EnemyCoverPoint& hover = *area.enemyCoverPoints.at(EnemyPositionKind::Boss)[0].Get();
    ASSERT_GE(hover.bossPath.size(), 2u);
    std::set<std::tuple<float, float, float>> distinct;
    for (const auto& p : hover.bossPath) {
        ASSERT_NE(p.Get(), nullptr);
        const glm::vec3 v = p.Get()->Position();
        // Coordinates are compared exactly, so path points stacked on one spot collapse into a
        // single entry. A path of three such points has size 3 but only one distinct position, and
        // fails because the boss would not move.
        distinct.emplace(v.x, v.y, v.z);
    }
    EXPECT_GE(distinct.size(), 2u);
    EXPECT_LT(glm::distance(hover.bossPath.back().Get()->Position(), hover.GetTransform().Position()), 0.5f);
}

// Takes the points of every kind, boss included, and tests each one from both player covers, so a
// point that is fine from the left cover can still fail from the right one.
TEST_P(ShippedLevelScene, EnemyPointsAreInFrontWithinTheCameraLimitsAndRange) {
    game::SceneAreaData& area = Area();
    const engine::Transform& spawn = area.playerStartPoint.Get()->GetTransform();
    const glm::vec3 forward = spawn.Forward();
    // With x as the first argument, atan2 gives 0 degrees for +z and 90 for +x. Subtracting this
    // base turns a world yaw into one relative to the spawn's facing, which is how the limits are
    // applied.
    const float baseYaw = glm::degrees(std::atan2(forward.x, forward.z));
    const game::SceneCameraParams limits = *area.cameraParams;
    std::vector<const engine::Transform*> points;
    for (const auto& [kind, list] : area.enemyCoverPoints)
        for (const auto& p : list) points.push_back(&p.Get()->GetTransform());
    for (const auto& [kind, list] : area.enemySpawnPoints)
        for (const auto& p : list) points.push_back(&p.Get()->GetTransform());
    for (const auto& coverHandle : area.playerCoverPoints) {
        const game::PlayerCoverPoint& cover = *coverHandle.Get();
        const glm::vec3 eye = CrouchedCamera(cover, forward);
        for (const engine::Transform* t : points) {
            SCOPED_TRACE(t->GetGameObject().Name() + " of " + t->Parent()->GetGameObject().Name());
            const glm::vec3 d = t->Position() + glm::vec3(0.0f, 1.0f, 0.0f) - eye;  // chest height
            const float yaw = glm::degrees(std::atan2(d.x, d.z)) - baseYaw;
            // The sign is flipped so that looking up is negative. For d = (0, 5, 20) the elevation
            // is about 14 degrees and the pitch about -14, inside the range from -25 to 15.
            const float pitch = -glm::degrees(std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))));
            EXPECT_GE(yaw, limits.yawLimits.x);
            EXPECT_LE(yaw, limits.yawLimits.y);
            EXPECT_LE(pitch, limits.pitchLimits.x);
            EXPECT_GE(pitch, limits.pitchLimits.y);
            // Range is measured between the two marker positions, not from the eye, so the
            // camera's setback and height do not count towards the 10 to 40 m.
            const float range = glm::distance(t->Position(), cover.GetTransform().Position());
            EXPECT_GE(range, 10.0f);
            EXPECT_LE(range, 40.0f);
        }
    }
}

// What a shot can strike. Besides the static layers it includes FoeNpc and ShieldNpc, which the
// mask of the standing-head test leaves out.
const std::uint32_t kShotMask = engine::LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"});

TEST_P(ShippedLevelScene, FromEachCoverTheCrouchedAimClearsItsObstacleTowardSeveralEnemyCovers) {
    game::SceneAreaData& area = Area();
    engine::Physics& physics = engine::Physics::Of(harness_.World());
    const engine::Transform& spawn = area.playerStartPoint.Get()->GetTransform();
    for (std::size_t i = 0; i < 2; ++i) {
        const game::PlayerCoverPoint& cover = *area.playerCoverPoints[i].Get();
        // The enum's numeric value is used as a multiplier for the sideways camera shift, so
        // changing the values of PlayerCoverSide would move the eye.
        const float side = static_cast<float>(cover.side);
        // The crouched battle camera: 1 m up, then (-0.4 side, 0.3, -2) in the spawn's frame.
        const glm::vec3 eye = cover.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f) +
                              spawn.TransformDirection({-0.4f * side, 0.3f, -2.0f});
        // Kept as an address so that a hit can be matched by identity, which tells the player's
        // own obstacle apart from others on the same layer.
        const engine::GameObject* obstacle = &area.obstacles.At(i)->meshRenderer.Get()->GetGameObject();
        int overObstacle = 0, clear = 0;
        for (const auto& [kind, list] : area.enemyCoverPoints) {
            // Boss points do not count towards either total.
            if (kind == EnemyPositionKind::Boss) continue;
            for (const auto& point : list) {
                const glm::vec3 chest = point.Get()->GetTransform().Position() + glm::vec3(0.0f, 1.3f, 0.0f);
                const float range = glm::distance(eye, chest);
                // A sphere of 0.1 m radius demands a little more room than a thin ray, so an aim
                // that merely grazes the obstacle's edge counts as blocked.
                const auto hit = physics.SphereCast(eye, 0.1f, chest - eye, range, kShotMask);
                if (hit && &hit->GetGameObject() == obstacle) continue;
                // Reached when the player's own obstacle is not the first thing struck. At a range
                // of 20 m, a hit at 19 m lies past 18.8 and counts as clear too, while a hit at 12
                // m raises only overObstacle.
                ++overObstacle;
                // Nothing in the way short of the point's own cover.
                if (!hit || hit->distance > range - 1.2f) ++clear;
            }
        }
        EXPECT_GE(overObstacle, 3) << "cover " << i;
        EXPECT_GE(clear, 3) << "cover " << i << ": enemy covers in plain sight";
    }
}

// An enemy that stands up to shoot must be hittable: from the standing aim camera of at least one player
// cover, nothing solid lies between it and the enemy's head (else the player can never finish the wave).
TEST_P(ShippedLevelScene, EveryEnemyCoversStandingHeadIsInSightOfAStandingPlayerCover) {
    game::SceneAreaData& area = Area();
    engine::Physics& physics = engine::Physics::Of(harness_.World());
    const engine::Transform& spawn = area.playerStartPoint.Get()->GetTransform();
    // Characters are left out on purpose: only level geometry may count as hiding an enemy.
    const std::uint32_t solid = engine::LayerMask({"Default", "OBSystem"});
    constexpr float kStandingHead = 1.7f;
    std::vector<glm::vec3> eyes;
    for (const auto& coverHandle : area.playerCoverPoints) {
        const game::PlayerCoverPoint& cover = *coverHandle.Get();
        const float side = static_cast<float>(cover.side);
        // The aim camera: 1 m up, then (-0.67 side, 0.75, -2) in the spawn's frame.
        eyes.push_back(cover.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f) +
                       spawn.TransformDirection({-0.67f * side, 0.75f, -2.0f}));
    }
    for (EnemyPositionKind kind : {EnemyPositionKind::LowerLevel, EnemyPositionKind::UpperLevel}) {
        for (const auto& point : area.enemyCoverPoints.at(kind)) {
            const glm::vec3 head =
                point.Get()->GetTransform().Position() + glm::vec3(0.0f, kStandingHead, 0.0f);
            // Collects the first object struck from each eye, so a failure names what to move in
            // the scene. It is printed only if no eye sees the head.
            std::string blockers;
            bool seen = false;
            for (const glm::vec3& eye : eyes) {
                const auto hit = physics.Raycast(eye, head - eye, glm::distance(eye, head), solid);
                // No hit over the full distance means a free line. One such eye is enough, so the
                // remaining ones are not tried.
                if (!hit) {
                    seen = true;
                    break;
                }
                blockers += " " + hit->GetGameObject().Name();
            }
            EXPECT_TRUE(seen) << point.Get()->GetGameObject().Name() << " of kind " << static_cast<int>(kind)
                              << " hidden by" << blockers;
        }
    }
}

TEST_P(ShippedLevelScene, AnEnemyShotAtACoversHitPointHitsThatObstacleUnderItsKey) {
    game::SceneAreaData& area = Area();
    engine::Physics& physics = engine::Physics::Of(harness_.World());
    // The ground cover straight down the middle of the field.
    const game::EnemyCoverPoint* shooter = nullptr;
    // Picks the lower-level cover with the smallest |x|, taking x = 0 as the middle of the field.
    // The strict comparison keeps the earlier point on a tie.
    for (const auto& p : area.enemyCoverPoints.at(EnemyPositionKind::LowerLevel)) {
        if (shooter == nullptr ||
            std::abs(p.Get()->GetTransform().Position().x) < std::abs(shooter->GetTransform().Position().x))
            shooter = p.Get();
    }
    ASSERT_NE(shooter, nullptr);
    const glm::vec3 muzzle = shooter->GetTransform().Position() + glm::vec3(0.0f, 1.3f, 0.0f);
    for (std::size_t i = 0; i < 2; ++i) {
        const glm::vec3 target = area.obstacles.At(i)->HitPoint()->Position();
        // The ray runs 1 m past the hit point, so it still meets the obstacle when that point sits
        // slightly in front of the surface.
        const auto hit =
            physics.Raycast(muzzle, target - muzzle, glm::distance(muzzle, target) + 1.0f, kShotMask);
        ASSERT_TRUE(hit.has_value()) << "obstacle " << i;
        EXPECT_EQ(hit->layer, kOBSystem);
        // Looks the obstacle up by the struck object's id, in the same text form the entries are
        // keyed by. Comparing pointers proves that the shot reached this obstacle and not its
        // neighbour.
        EXPECT_EQ(area.obstacles.Find(std::to_string(hit->GetGameObject().GetInstanceID())),
                  area.obstacles.At(i));
    }
}

TEST_P(ShippedLevelScene, ShipsABakedNavMeshOnWhichEveryCoverIsReachableFromItsSpawns) {
    game::SceneAreaData& area = Area();
    engine::Navigation& nav = engine::Navigation::Of(harness_.World());
    ASSERT_TRUE(nav.HasMesh());
    // Spawns are paired only with covers of their own kind, so no route between the lower and
    // upper level is required. Boss points are not checked against the mesh.
    for (EnemyPositionKind kind : {EnemyPositionKind::LowerLevel, EnemyPositionKind::UpperLevel}) {
        for (const auto& spawn : area.enemySpawnPoints.at(kind)) {
            for (const auto& cover : area.enemyCoverPoints.at(kind)) {
                const glm::vec3 from = spawn.Get()->GetTransform().Position();
                const glm::vec3 to = cover.Get()->GetTransform().Position();
                EXPECT_TRUE(nav.IsReachable(from, to, 1.0f))
                    << spawn.Get()->GetGameObject().Name() << " to " << cover.Get()->GetGameObject().Name()
                    << " of kind " << static_cast<int>(kind);
            }
        }
    }
    const glm::vec3 left = area.playerCoverPoints[0].Get()->GetTransform().Position();
    const glm::vec3 right = area.playerCoverPoints[1].Get()->GetTransform().Position();
    // Both directions are asked because reaching one point from another does not by itself prove
    // the way back. With the start point reaching the left cover, the right one is reachable from
    // the start as well.
    EXPECT_TRUE(nav.IsReachable(left, right, 1.0f));
    EXPECT_TRUE(nav.IsReachable(right, left, 1.0f));
    EXPECT_TRUE(nav.IsReachable(area.playerStartPoint.Get()->GetTransform().Position(), left, 1.0f));
}

// Each scene is listed under two levels, such as 1 and 10 for Level_Harbor, so the mapping from
// level to scene is tested at more than one number.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelScene,
                         ::testing::Values(LevelCase{1, "Level_Harbor"}, LevelCase{11, "Level_Desert"},
                                           LevelCase{21, "Level_Factory"}, LevelCase{10, "Level_Harbor"},
                                           LevelCase{30, "Level_Desert"}, LevelCase{40, "Level_Factory"}),
                         [](const auto& info) {
                             // Gives names like "Level_Harbor_1". The level suffix is needed
                             // because scene names repeat and gtest requires unique names made of
                             // letters, digits and underscores.
                             return std::string(info.param.sceneName) + "_" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
