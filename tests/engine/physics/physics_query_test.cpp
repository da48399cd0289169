/*
 * Checks layer names and masks, then rays and sphere sweeps against boxes, spheres, capsules and
 * cylinders. Each query test builds its own World, places objects with the fixture helpers or by
 * hand, and asks Physics::Of(world) directly. No simulation step is run, so the queries themselves
 * have to see the current transforms. Expected distances are worked out from the geometry, and in
 * the case tables a negative distance or a null name stands for a miss.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::TriggerHits;
using physics_test::MakeBox;
using physics_test::MakeSphere;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

TEST(PhysicsLayers, NamesIndicesAndMasksFollowTheTable) {
    EXPECT_EQ(engine::LayerFromName("Default"), 0);
    EXPECT_EQ(engine::LayerFromName("UI"), 5);
    EXPECT_EQ(engine::LayerFromName("FoeNpc"), 10);
    EXPECT_EQ(engine::LayerFromName("NoHightShadow"), 19);
    EXPECT_EQ(engine::LayerFromName("foenpc"), std::nullopt);  // names are exact
    EXPECT_EQ(engine::LayerFromName(""), std::nullopt);
    EXPECT_EQ(engine::LayerName(17), "ShieldNpc");
    // An index without a name and one beyond the 32 bits of a mask both give an empty name.
    EXPECT_EQ(engine::LayerName(3), "");
    EXPECT_EQ(engine::LayerName(99), "");
    // Each name adds the bit 1 << index: 1024 for 10, 1 for 0, 512 for 9 and 131072 for 17,
    // together 132609.
    EXPECT_EQ(LayerMask({"FoeNpc", "Default", "OBSystem", "ShieldNpc"}),
              (1u << 10) | 1u | (1u << 9) | (1u << 17));
    EXPECT_EQ(LayerMask({"Default", "NoSuchLayer"}), 1u);  // the unknown name is left out with a warning
}

// Three boxes one behind the other on different layers: each mask finds the nearest box it allows.
TEST(PhysicsQueries, RayAndSphereCastsHitTheNearestColliderOfTheMask) {
    engine::World world;
    MakeBox("foe", {0, 0, 5}, glm::vec3(1.0f), "FoeNpc");
    MakeBox("wall", {0, 0, 10}, glm::vec3(1.0f), "Default");
    MakeBox("cover", {0, 0, 15}, glm::vec3(1.0f), "OBSystem");
    struct Case {
        std::uint32_t mask;
        const char* expected;  // nullptr: no hit
        float rayDistance;
    };
    // The distances are those of the near faces, half a unit before the centres at 5, 10 and 15.
    // With "OBSystem" and "Default" both allowed, the wall at 9.5 wins over the cover at 14.5,
    // whatever the order of the names.
    const Case cases[] = {
        {LayerMask({"FoeNpc"}), "foe", 4.5f},
        {LayerMask({"Default"}), "wall", 9.5f},
        {LayerMask({"OBSystem", "Default"}), "wall", 9.5f},
        {LayerMask({"OBSystem"}), "cover", 14.5f},
        {LayerMask({"Water"}), nullptr, 0.0f},
        {engine::kAllLayers, "foe", 4.5f},
    };
    Physics& physics = Physics::Of(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected != nullptr ? c.expected : "none");
        const auto ray = physics.Raycast({0, 0, 0}, kForward, 5000.0f, c.mask);
        const auto sphere = physics.SphereCast({0, 0, 0}, 0.1f, kForward, 5000.0f, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ray.has_value());
            EXPECT_FALSE(sphere.has_value());
            continue;
        }
        ASSERT_TRUE(ray.has_value());
        ASSERT_TRUE(sphere.has_value());
        EXPECT_EQ(ray->GetGameObject().Name(), c.expected);
        EXPECT_EQ(sphere->GetGameObject().Name(), c.expected);
        EXPECT_NEAR(ray->distance, c.rayDistance, 1e-3f);
        // For the foe this is 4.5 - 0.1 = 4.4, with a wider tolerance than the ray gets.
        EXPECT_NEAR(sphere->distance, c.rayDistance - 0.1f,
                    0.02f);  // the sphere's centre stops a radius short
    }
}

TEST(PhysicsQueries, AHitReportsPointNormalDistanceColliderAndLayer) {
    engine::World world;
    // An edge of 2 around z = 8 puts the near face at z = 7.
    engine::GameObject& foe = MakeBox("foe", {0, 1, 8}, glm::vec3(2.0f), "FoeNpc");
    // The direction has length 2, yet the distance must come out as 7 world units and not as 3.5
    // multiples of the direction.
    const auto hit = Physics::Of(world).Raycast({0, 1, 0}, {0, 0, 2}, 100.0f);  // direction not normalised
    ASSERT_TRUE(hit.has_value());
    // The lookup by the base type finds the box collider, and the hit must point to that very
    // component.
    EXPECT_EQ(hit->collider, foe.GetComponent<engine::Collider>());
    EXPECT_EQ(hit->layer, 10);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 7.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    // The normal points back against the ray, out of the face that was hit.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // 6.9 ends just short of the face at 7. The zero direction below has no heading to follow and
    // must give no hit.
    EXPECT_FALSE(Physics::Of(world).Raycast({0, 1, 0}, kForward, 6.9f).has_value());  // max distance
    EXPECT_FALSE(Physics::Of(world).Raycast({0, 1, 0}, glm::vec3(0.0f), 100.0f).has_value());
}

// The crouching camera sits inside or against its cover: casts from there must reach the enemy behind.
TEST(PhysicsQueries, CastsStartingInsideAColliderHitTheNextOne) {
    engine::World world;
    // Spans -1 to 1 on each axis, so the casts from the origin start at its centre. The enemy's
    // near face is at 5.5.
    MakeBox("cover", {0, 0, 0}, glm::vec3(2.0f), "OBSystem");
    MakeBox("enemy", {0, 0, 6}, glm::vec3(1.0f), "FoeNpc");
    Physics& physics = Physics::Of(world);
    const auto ray = physics.Raycast({0, 0, 0}, kForward, 5000.0f);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->GetGameObject().Name(), "enemy");
    EXPECT_NEAR(ray->distance, 5.5f, 1e-3f);
    const auto sphere = physics.SphereCast({0, 0, 0}, 0.1f, kForward, 5000.0f);
    ASSERT_TRUE(sphere.has_value());
    EXPECT_EQ(sphere->GetGameObject().Name(), "enemy");
    // Outside the box, but the sphere already touches its face: that box is skipped too.
    const auto grazing = physics.SphereCast({0, 0, 1.05f}, 0.1f, kForward, 5000.0f);
    // The sphere's centre is at 1.05 and its radius is 0.1, so it reaches back to 0.95 and
    // overlaps the face at z = 1 by 0.05.
    ASSERT_TRUE(grazing.has_value());
    EXPECT_EQ(grazing->GetGameObject().Name(), "enemy");
    // From in front of the box, facing it, the box is hit.
    const auto back = physics.Raycast({0, 0, 5}, -kForward, 5000.0f, LayerMask({"OBSystem"}));
    ASSERT_TRUE(back.has_value());
    // From z = 5 back to the face at z = 1. Only a start inside or against a collider makes a cast
    // skip it.
    EXPECT_NEAR(back->distance, 4.0f, 1e-3f);
}

TEST(PhysicsQueries, AllHitsComeNearestFirstWithinTheMaxDistance) {
    engine::World world;
    // Created in the order 9, 3, 6, so hits returned in creation order would fail the check.
    for (float z : {9.0f, 3.0f, 6.0f}) MakeBox("box" + std::to_string(static_cast<int>(z)), {0, 0, z});
    // Its near surface is at 4.25, between those of box3 at 2.5 and box6 at 5.5.
    MakeSphere("ball", {0, 0, 4.5f}, 0.25f);
    Physics& physics = Physics::Of(world);
    const std::vector<std::string> expected = {"box3", "ball", "box6", "box9"};
    for (const bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "ray");
        const std::vector<engine::RaycastHit> hits =
            sphere ? physics.SphereCastAll({0, 0, 0}, 0.1f, kForward, 50.0f)
                   : physics.RaycastAll({0, 0, 0}, kForward, 50.0f);
        // Has to stop the test on a mismatch, because the loop below indexes expected by the
        // position of the hit.
        ASSERT_EQ(hits.size(), expected.size());
        for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].GetGameObject().Name(), expected[i]);
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    // Surfaces at 2.5, 4.25 and 5.5 lie within 7, while box9 begins at 8.5.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, kForward, 7.0f).size(), 3u);
    // Everything in this scene is on "Default", so this mask leaves an empty list.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, kForward, 7.0f, LayerMask({"FoeNpc"})).size(), 0u);
}

// Shots must hit a trigger missile; a query can still choose to pass through triggers.
TEST(PhysicsQueries, TriggersAreHitUnlessTheQueryIgnoresThem) {
    engine::World world;
    // Stands in front of the wall, so the sweep that ignores triggers has to pass through it to
    // reach the wall.
    MakeSphere("missile", {0, 0, 5}, 0.3f).GetComponent<engine::Collider>()->SetTrigger(true);
    MakeBox("wall", {0, 0, 10});
    Physics& physics = Physics::Of(world);
    const auto hit = physics.SphereCast({0, 0, 0}, 0.1f, kForward, 5000.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->GetGameObject().Name(), "missile");
    const auto through =
        physics.SphereCast({0, 0, 0}, 0.1f, kForward, 5000.0f, engine::kAllLayers, TriggerHits::Ignore);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->GetGameObject().Name(), "wall");
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, kForward, 50.0f, engine::kAllLayers, TriggerHits::Ignore).size(),
              1u);
}

// No step runs between the move and the query: the query syncs the moved transform itself.
TEST(PhysicsQueries, AColliderMovedByItsTransformIsFoundAtItsNewPlaceInTheSameFrame) {
    engine::World world;
    engine::GameObject& holder = engine::GameObject::Create("holder");
    engine::GameObject& box = MakeBox("box", {0, 0, 5});
    // The holder is still at the origin, unturned and unscaled, so the box stays at z = 5 on being
    // attached.
    box.GetTransform().SetParent(&holder.GetTransform());
    Physics& physics = Physics::Of(world);
    // This first query finds the box at its old place, so the later ones show that a known
    // collider is updated, not just added.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, kForward, 100.0f).has_value());

    // Both places are queried after each move: the old one must be empty and the new one filled.
    box.GetTransform().SetPosition({20, 0, 5});
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, kForward, 100.0f).has_value());
    EXPECT_TRUE(physics.Raycast({20, 0, 0}, kForward, 100.0f).has_value());

    holder.GetTransform().SetPosition({0, 30, 0});  // the parent moves: so does the child's collider
    EXPECT_FALSE(physics.Raycast({20, 0, 0}, kForward, 100.0f).has_value());
    EXPECT_TRUE(physics.Raycast({20, 30, 0}, kForward, 100.0f).has_value());

    // The box's offset from the holder, (20, 0, 5), becomes (80, 0, 20), which puts it at (80, 30,
    // 20). Its edge grows to 4, so the near face is at z = 18.
    holder.GetTransform().SetLocalScale(glm::vec3(4.0f));  // scaled: a bigger box, further out
    const auto scaled = physics.Raycast({80, 30, 0}, kForward, 100.0f);
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->distance, 18.0f, 1e-3f);

    const engine::WorldBounds bounds = box.GetComponent<engine::Collider>()->Bounds();
    // 80 - 2 = 78, and for z below 20 + 2 = 22.
    EXPECT_NEAR(bounds.min.x, 78.0f, 0.05f);  // Bullet pads boxes by a small margin
    EXPECT_NEAR(bounds.max.z, 22.0f, 0.05f);

    box.GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({80, 30, 0}, kForward, 100.0f).has_value());
    // Enabling the collider again brings it back, so the miss after SetActive(false) is due to the
    // object alone.
    box.GetComponent<engine::Collider>()->SetEnabled(true);
    EXPECT_TRUE(physics.Raycast({80, 30, 0}, kForward, 100.0f).has_value());
    box.SetActive(false);
    EXPECT_FALSE(physics.Raycast({80, 30, 0}, kForward, 100.0f).has_value());
}

TEST(PhysicsQueries, EveryShapeIsHitOnItsSurface) {
    engine::World world;
    engine::GameObject& capsule = engine::GameObject::Create("capsule");
    capsule.GetTransform().SetPosition({0, 0, 10});
    auto& cap = capsule.AddComponent<engine::CapsuleCollider>();
    cap.SetRadius(0.5f);
    // The height includes both caps: 3 less two radii of 0.5 leaves a straight part from x = -1 to
    // 1.
    cap.SetHeight(3.0f);
    cap.SetDirection(0);  // along X: reaches x = ±1.5
    engine::GameObject& cylinder = engine::GameObject::Create("cylinder");
    cylinder.GetTransform().SetPosition({10, 0, 10});
    auto& cyl = cylinder.AddComponent<engine::CylinderCollider>();
    cyl.SetRadius(1.0f);
    cyl.SetHeight(2.0f);
    // Moves the axis to z = 9, so the side facing the ray is at z = 8. The height of 2 puts the
    // top at y = 1, below the ray at 1.2.
    cyl.SetCenter({0, 0, -1});
    Physics& physics = Physics::Of(world);
    struct Case {
        glm::vec3 origin;
        const char* name;
        float distance;  // -1: no hit
    };
    // At x = 1.2 the ray is 0.2 into the cap, where the surface is sqrt(0.25 - 0.04) = 0.458
    // before the axis, which gives 9.542.
    const Case cases[] = {
        {{0.5f, 0, 0}, "capsule", 9.5f},                      // on the straight part
        {{1.2f, 0, 0}, "capsule", 10.0f - std::sqrt(0.21f)},  // on the rounded cap
        {{1.7f, 0, 0}, nullptr, -1.0f},                       // past the cap's end
        {{10, 0, 0}, "cylinder", 8.0f},                       // centre moved toward us
        {{10, 1.2f, 0}, nullptr, -1.0f},                      // above its top
    };
    for (const Case& c : cases) {
        // Only a label to tell the cases apart: 5, 12, 17, 100 and 101.2.
        SCOPED_TRACE(c.origin.x * 10 + c.origin.y);
        const auto hit = physics.Raycast(c.origin, kForward, 100.0f);
        if (c.name == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->GetGameObject().Name(), c.name);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    }
}

// Exact sphere sweeps against a box's faces, rounded edges and corners, and Bullet's cast for cylinders.
TEST(PhysicsQueries, SphereCastsMeetBoxFacesEdgesAndCornersWhereTheSphereFirstTouches) {
    engine::World world;
    MakeBox("box", {0, 0, 0}, glm::vec3(2.0f));
    engine::GameObject& turned = MakeBox("turned", {10, 0, 0}, glm::vec3(2.0f));
    // Turned about the vertical axis, so the top stays at y = 1 while the corners reach sqrt(2) =
    // 1.414 along x.
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    engine::GameObject& pipe = engine::GameObject::Create("pipe");
    pipe.GetTransform().SetPosition({-10, 0, 0});
    pipe.AddComponent<engine::CylinderCollider>().SetRadius(1.0f);
    struct Case {
        const char* what;
        glm::vec3 origin;
        float distance;
        glm::vec3 normal;
    };
    const float r = 0.5f;
    // For "edge" the centre falls 0.3 beside the box, so it touches when it is sqrt(0.25 - 0.09) =
    // 0.4 above the top: 5 - 1 - 0.4 = 3.6, with normal (0.6, 0.8, 0). At the corner it is 0.3 off
    // on two axes, so the height is sqrt(0.07) = 0.265 and the distance 3.735. An offset of 0.6 is
    // more than the radius and misses.
    const Case cases[] = {
        {"face", {0.5f, 5, 0}, 5.0f - 1.0f - r, {0, 1, 0}},
        {"edge",
         {1.3f, 5, 0},
         5.0f - 1.0f - std::sqrt(r * r - 0.09f),
         glm::normalize(glm::vec3(0.3f, 0.4f, 0))},
        {"corner",
         {1.3f, 5, 1.3f},
         5.0f - 1.0f - std::sqrt(r * r - 0.18f),
         glm::normalize(glm::vec3(0.3f, std::sqrt(r * r - 0.18f), 0.3f))},
        {"miss", {1.6f, 5, 0}, -1.0f, {}},
        {"turned", {10.0f, 5, 0}, 5.0f - 1.0f - r, {0, 1, 0}},
        {"turned corner",
         {10.0f + std::sqrt(2.0f) + 0.3f, 5, 0},
         5.0f - 1.0f - std::sqrt(r * r - 0.09f),
         glm::normalize(glm::vec3(0.3f, 0.4f, 0))},
        {"cylinder", {-10.0f, 5, 0}, 5.0f - 1.0f - r, {0, 1, 0}},
    };
    Physics& physics = Physics::Of(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics.SphereCast(c.origin, r, {0, -1, 0}, 100.0f);
        if (c.distance < 0.0f) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        // The dot product of two unit vectors is 1 when they agree. The tolerance of 0.01 allows
        // about 8 degrees.
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 0.01f);
        // The point is on the surface, a radius from the sphere's centre at the hit.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::vec3(0, -hit->distance, 0))), r, 0.01f);
    }
}

// Sphere sweeps and rays against cylinders: exact on the side band and the caps, the rounded rim where the
// sphere first touches the rim circle, upright and lying down.
TEST(PhysicsQueries, CastsMeetCylinderSidesCapsAndRimsWhereTheyFirstTouch) {
    engine::World world;
    engine::GameObject& upright = engine::GameObject::Create("upright");
    upright.AddComponent<engine::CylinderCollider>().SetRadius(1.0f);  // height 2: |y| <= 1
    engine::GameObject& lying = engine::GameObject::Create("lying");
    // 20 units away along z, so no path in the table can meet both cylinders.
    lying.GetTransform().SetPosition({0, 0, 20});
    lying.GetTransform().SetEulerAngles({0, 0, 90});  // axis along x
    lying.AddComponent<engine::CylinderCollider>().SetRadius(1.0f);
    struct Case {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        float radius;
        float distance;  // -1: no hit
        glm::vec3 normal;
    };
    const float r = 0.5f;
    const glm::vec3 right{1, 0, 0};
    const glm::vec3 down{0, -1, 0};
    // Against the side, the centre stops 1 + 0.5 from the axis: 5 - 1.5 = 3.5. With an offset of
    // 0.6 in z that becomes 5 - sqrt(2.25 - 0.36) = 3.625. At y = 1.3 the centre is 0.3 above the
    // cap and meets the rim 0.4 before it, so 3.6. A radius of 0 makes the sweep a ray, which hits
    // at y = 0.9 and passes over at 1.1.
    const Case cases[] = {
        {"side", {-5, 0.5f, 0}, right, r, 3.5f, {-1, 0, 0}},
        {"side at the band's edge", {-5, 1.0f, 0}, right, r, 3.5f, {-1, 0, 0}},
        {"side, off centre",
         {-5, 0, 0.6f},
         right,
         r,
         5.0f - std::sqrt(1.5f * 1.5f - 0.36f),
         glm::normalize(glm::vec3(-std::sqrt(1.5f * 1.5f - 0.36f), 0, 0.6f))},
        {"rim from the side",
         {-5, 1.3f, 0},
         right,
         r,
         5.0f - 1.0f - 0.4f,
         glm::normalize(glm::vec3(-0.4f, 0.3f, 0))},
        {"past the rim", {-5, 1.6f, 0}, right, r, -1.0f, {}},
        {"cap", {0.5f, 5, 0}, down, r, 3.5f, {0, 1, 0}},
        {"rim from above",
         {1.3f, 5, 0},
         down,
         r,
         5.0f - 1.0f - 0.4f,
         glm::normalize(glm::vec3(0.3f, 0.4f, 0))},
        {"ray on the side", {-5, 0.9f, 0}, right, 0.0f, 4.0f, {-1, 0, 0}},
        {"ray over the cap", {-5, 1.1f, 0}, right, 0.0f, -1.0f, {}},
        {"ray on the cap", {0.9f, 5, 0}, down, 0.0f, 4.0f, {0, 1, 0}},
        {"lying: side", {0, 5, 20}, down, r, 3.5f, {0, 1, 0}},
        {"lying: cap", {-5, 0.2f, 20}, right, r, 3.5f, {-1, 0, 0}},
    };
    Physics& physics = Physics::Of(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics.SphereCast(c.origin, c.radius, c.direction, 100.0f);
        if (c.distance < 0.0f) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        // Bullet rounds a cylinder's rim by its collision margin (0.04), a little inside the sharp rim.
        const bool rim = std::string_view(c.what).starts_with("rim");
        // The tolerance follows from the label, so renaming a case that starts with "rim" changes
        // how strictly it is checked. "past the rim" is a miss and has left the loop body already.
        EXPECT_NEAR(hit->distance, c.distance, rim ? 0.03f : 0.01f);
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, rim ? 0.03f : 0.01f);
        // With a radius of 0 this asks that the point lie on the ray itself.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * hit->distance)), c.radius, 0.01f);
        // The all-hits form agrees with the nearest hit.
        const auto all = physics.SphereCastAll(c.origin, c.radius, c.direction, 100.0f);
        // One cylinder lies on each path, so the list holds one hit. The size is asserted first
        // because all[0] is read next.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].distance, hit->distance, 1e-4f);
    }
}

}  // namespace
