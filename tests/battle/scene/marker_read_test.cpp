// Markers, cover and the camera carrier read from template JSON: good values land, bad ones keep the
// default with one warning each.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/scene/scene_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "tests/battle/scene/scene_fixture.h"

namespace scene_test {
namespace {

using MarkerReadTest = SceneFixture;

// Parses the text and returns the root of a new instance. The check is an EXPECT because a fatal
// gtest assertion can only be used in a function returning void.
engine::GameObject& Build(const char* text) {
    const auto asset = engine::TemplateAsset::Parse("Markers", text);
    EXPECT_NE(asset, nullptr);
    return engine::Instantiate(*asset);
}

// Enums are written as numbers in the JSON, and one number can mean different things by field: 3
// is HighCover as a cover kind but Boss as a position kind.
TEST_F(MarkerReadTest, GoodValuesAreReadAndPathsResolveFromTheRoot) {
    // Object paths start at the root, not at the object that holds the component, so the crate
    // names its own child "Crate/Mesh". "Cover" also points at "Path/A", which stands later in the
    // list, so paths cannot be resolved until the later siblings exist.
    engine::GameObject& root = Build(R"({"name": "Area", "children": [
        {"name": "Cover", "components": [{"type": "EnemyCoverPoint", "kind": 3, "positionKind": 3, "side": 1,
                                          "isPatrolTaken": true, "bossPath": ["Path/A", "Path/B"]}]},
        {"name": "Path", "children": [{"name": "A"}, {"name": "B"}]},
        {"name": "Spawn", "components": [{"type": "EnemySpawnPoint", "positionKind": 1}]},
        {"name": "Left", "components": [{"type": "PlayerCoverPoint", "side": 1}]},
        {"name": "Rig", "components": [{"type": "BattleCameraRig", "yawLimits": [-20, 30], "pitchLimits": [10, -15],
                                        "bossPositionTarget": [1, 2, 3]}]},
        {"name": "Crate", "components": [{"type": "CoverObstacle", "kind": 7, "meshRenderer": "Crate/Mesh",
                                          "hitPoint": "Crate/Hit"}],
         "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer", "mesh": "Box"}]}, {"name": "Hit"}]}
    ]})");
    const auto* cover =
        root.GetTransform().Find("Cover")->GetGameObject().GetComponent<game::EnemyCoverPoint>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->kind, game::CoverKind::HighCover);
    EXPECT_EQ(cover->positionKind, game::EnemyPositionKind::Boss);
    EXPECT_EQ(cover->side, game::CoverSide::Right);
    EXPECT_TRUE(cover->isPatrolTaken);
    ASSERT_EQ(cover->bossPath.size(), 2u);
    // The second entry is compared with the object itself, which shows that the list keeps its
    // order as well as its length.
    EXPECT_EQ(cover->bossPath[1].Get(), root.GetTransform().Find("Path/B"));
    EXPECT_EQ(root.GetTransform()
                  .Find("Spawn")
                  ->GetGameObject()
                  .GetComponent<game::EnemySpawnPoint>()
                  ->positionKind,
              game::EnemyPositionKind::LowerLevel);
    EXPECT_EQ(root.GetTransform().Find("Left")->GetGameObject().GetComponent<game::PlayerCoverPoint>()->side,
              game::PlayerCoverSide::Right);
    const auto& params =
        root.GetTransform().Find("Rig")->GetGameObject().GetComponent<game::BattleCameraRig>()->params;
    EXPECT_EQ(params.yawLimits, glm::vec2(-20.0f, 30.0f));
    // The pair is stored as written, larger number first; it is neither sorted nor rejected.
    EXPECT_EQ(params.pitchLimits, glm::vec2(10.0f, -15.0f));
    EXPECT_EQ(params.bossPositionTarget, glm::vec3(1.0f, 2.0f, 3.0f));
    // The JSON does not mention this field, so it shows that reading some parameters leaves the
    // others at their defaults.
    EXPECT_FLOAT_EQ(params.leftYawOffset, 10.0f);
    const auto* crate =
        root.GetTransform().Find("Crate")->GetGameObject().GetComponent<game::CoverObstacle>();
    EXPECT_EQ(crate->kind, game::ObstacleKind::Fence);
    EXPECT_NE(crate->meshRenderer.Get(), nullptr);
    EXPECT_EQ(crate->HitPoint(), root.GetTransform().Find("Crate/Hit"));
}

// Covers several ways a value can be bad: a number outside the enum, a string where a number
// belongs, a list that is too short, and a path that leads nowhere.
TEST_F(MarkerReadTest, BadValuesKeepTheDefaultsWithAWarningEach) {
    // Must exist before Build, since the warnings are logged while the template is read.
    engine::LogCapture log;
    engine::GameObject& root = Build(R"({"name": "Area", "children": [
        {"name": "Cover", "components": [{"type": "EnemyCoverPoint", "kind": 9, "side": 0, "positionKind": "up",
                                          "bossPath": ["Nowhere", 5]}]},
        {"name": "Left", "components": [{"type": "PlayerCoverPoint", "side": "left"}]},
        {"name": "Rig", "components": [{"type": "BattleCameraRig", "yawLimits": [1], "bossPitchTarget": "low"}]},
        {"name": "Crate", "components": [{"type": "CoverObstacle", "kind": 3, "hitPoint": "Crate/Missing"}]}
    ]})");
    const auto* cover =
        root.GetTransform().Find("Cover")->GetGameObject().GetComponent<game::EnemyCoverPoint>();
    EXPECT_EQ(cover->kind, game::CoverKind::Open);
    // The default is Left, so this line alone cannot tell a rejected 0 from an accepted one. The
    // same holds for "up" and "left" below, which also end at plausible defaults; the warning
    // counts at the end prove the rejection.
    EXPECT_EQ(cover->side, game::CoverSide::Left);
    EXPECT_EQ(cover->positionKind, game::EnemyPositionKind::UpperLevel);
    // Both entries are dropped rather than kept as empty handles: "Nowhere" matches no object and
    // 5 is not a path.
    EXPECT_TRUE(cover->bossPath.empty());
    EXPECT_EQ(root.GetTransform().Find("Left")->GetGameObject().GetComponent<game::PlayerCoverPoint>()->side,
              game::PlayerCoverSide::Left);
    const auto& params =
        root.GetTransform().Find("Rig")->GetGameObject().GetComponent<game::BattleCameraRig>()->params;
    // Comparing the whole struct also catches a bad value spilling into a neighbouring parameter,
    // such as the single number of yawLimits being stored halfway.
    EXPECT_EQ(params, game::SceneCameraParams{});
    const auto* crate =
        root.GetTransform().Find("Crate")->GetGameObject().GetComponent<game::CoverObstacle>();
    // The 3 that is a valid cover kind in the test above is refused here, because obstacle kinds
    // have their own set of numbers.
    EXPECT_EQ(crate->kind, game::ObstacleKind::RoadSign);
    EXPECT_EQ(crate->HitPoint(), nullptr);
    // Exactly one warning per field: 0 would mean a silent fallback, 2 a value read or reported
    // twice.
    for (const char* what :
         {"EnemyCoverPoint.kind", "EnemyCoverPoint.side", "EnemyCoverPoint.positionKind",
          "PlayerCoverPoint.side", "BattleCameraRig.yawLimits", "BattleCameraRig.bossPitchTarget",
          "CoverObstacle.kind", "CoverObstacle.hitPoint"})
        EXPECT_EQ(log.Count(what), 1) << what;
    // One warning for each of the two bad entries, with the same wording for the unknown name and
    // for the number.
    EXPECT_EQ(log.Count("bossPath names a missing object"), 2);
}

}  // namespace
}  // namespace scene_test
