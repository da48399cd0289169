/*
 * Checks the transform maths and the hierarchy rules: rotation conventions, world and local poses,
 * reparenting, sibling order, lookup by path and placement of clones. Each test that needs objects
 * first creates a local World, since GameObject::Create is given none and works on the current
 * one. Poses are set through local or world setters and read back through the other side, so both
 * directions of the conversion are exercised. Computed vectors are compared with a tolerance,
 * whereas order and identity are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/vec_compare.h"

namespace {

using engine::GameObject;
using engine::Transform;

using testing_support::ExpectNear;

TEST(Transform, EulerAnglesFollowTheZXYConventionAndRoundTrip) {
    // Yaw 90 turns +Z toward +X; pitch 90 turns +Z toward -Y (left-handed, Y up).
    ExpectNear(engine::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(engine::QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(engine::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // The angles must come back in the form they went in, so 270 may not return as -90. Pitches
    // stay within 90 degrees of level (300 equals -60), because past that another triple describes
    // the same rotation and a direct comparison would fail.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler(e)), e, 1e-2f);
    }
}

TEST(Transform, WorldPoseComposesThroughParents) {
    engine::World world;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then translation: (0,0,1) doubles to (0,0,2), yaw 90
    // turns it to (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    child.GetTransform().SetPosition({10, 4, 0});
    // The reverse path: the offset from the parent is (0,4,0), yaw leaves Y alone, and dividing by
    // the scale of 2 gives (0,2,0).
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    engine::World world;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays and the local one is recomputed: (1,1,1) minus (5,0,0) is
    // (-4,1,1).
    ASSERT_TRUE(b.GetTransform().SetParent(&a.GetTransform(), true));
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    ExpectNear(b.GetTransform().LocalPosition(), {-4, 1, 1});
    // With false the local values stay, so (-4,1,1) is now read as a world position and the object
    // jumps.
    ASSERT_TRUE(b.GetTransform().SetParent(nullptr, false));
    ExpectNear(b.GetTransform().Position(), {-4, 1, 1});
    EXPECT_EQ(a.GetTransform().ChildCount(), 0);
    // An object can never become its own ancestor.
    ASSERT_TRUE(b.GetTransform().SetParent(&a.GetTransform()));
    EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform()));
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

// The order starts as X, Y, Z. Moving Z first gives Z, X, Y, and moving Y to index 0 gives Y, Z,
// X. Y is inactive throughout, yet it is enumerated and can be searched through.
TEST(Transform, SiblingOrderFindAndEnumerationIncludeInactiveChildren) {
    engine::World world;
    GameObject& root = GameObject::Create("Root");
    Transform& r = root.GetTransform();
    GameObject& x = GameObject::Create("X", &r);
    GameObject& y = GameObject::Create("Y", &r);
    GameObject& z = GameObject::Create("Z", &r);
    GameObject::Create("Deep", &y.GetTransform());
    y.SetActive(false);
    z.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(r.GetChild(0), &z.GetTransform());
    EXPECT_EQ(x.GetTransform().GetSiblingIndex(), 1);
    y.GetTransform().SetSiblingIndex(0);
    std::vector<std::string> names;
    r.ForEachChild([&](Transform& t) { names.push_back(t.GetGameObject().Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"Y", "Z", "X"}));
    ASSERT_NE(r.Find("Y/Deep"), nullptr);
    EXPECT_EQ(r.Find("Y/Missing"), nullptr);
    // A trailing slash makes no difference to the result.
    EXPECT_EQ(r.Find("Y/Deep/"), r.Find("Y/Deep"));
    // Three children occupy indices 0 to 2, so 3 is just past the end and yields null.
    EXPECT_EQ(r.GetChild(3), nullptr);
}

// Nothing is set on b itself. Its version must still differ, because its world pose changed with
// the parent.
TEST(Transform, VersionChangesWhenAnAncestorMoves) {
    engine::World world;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &a.GetTransform());
    const auto before = b.GetTransform().Version();
    a.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_NE(b.GetTransform().Version(), before);
}

TEST(Transform, RotatedAndScaledParentsComposeAndSetParentKeepsTheWorldPose) {
    engine::World world;
    GameObject& parent = GameObject::Create("P");
    Transform& p = parent.GetTransform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalEulerAngles({0, 90, 0});  // +X turns to -Z
    p.SetLocalScale({2, 1, 3});
    GameObject& child = GameObject::Create("C", &p);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The scale turns (1,0,0) into (2,0,0), yaw 90 turns that into (0,0,-2), and adding (1,2,3)
    // gives (1,2,1).
    ExpectNear(child.GetTransform().Position(), {1, 2, 1});
    ExpectNear(child.GetTransform().Position(), p.TransformPoint({1, 0, 0}));
    ExpectNear(p.InverseTransformPoint(child.GetTransform().Position()), {1, 0, 0});

    GameObject& mover = GameObject::Create("M");
    Transform& m = mover.GetTransform();
    m.SetPosition({4, -1, 7});
    m.SetEulerAngles({10, 20, 30});
    const glm::vec3 forward = m.Forward();
    // The new parent inherits a yaw and an uneven scale, so the local pose has to be recomputed
    // against both. Position and facing are compared, but the resulting scale is not.
    ASSERT_TRUE(m.SetParent(&child.GetTransform(), true));
    ExpectNear(m.Position(), {4, -1, 7});
    ExpectNear(m.Forward(), forward);
    ASSERT_TRUE(m.SetParent(nullptr, true));
    ExpectNear(m.Position(), {4, -1, 7});
    ExpectNear(m.Forward(), forward);
}

TEST(Transform, LookAtTurnsForwardToTheTargetUnderARotatedParent) {
    engine::World world;
    GameObject& parent = GameObject::Create("P");
    // A turned and tilted parent means the world rotation found by LookAt has to be converted to a
    // local one; storing it unconverted would miss every target.
    parent.GetTransform().SetLocalEulerAngles({0, 135, 20});
    GameObject& eye = GameObject::Create("Eye", &parent.GetTransform());
    Transform& t = eye.GetTransform();
    t.SetPosition({1, 1, 1});
    struct Case {
        glm::vec3 target;
        glm::vec3 forward;
    };
    // Each component of a unit vector along a 45 degree diagonal: from (1,1,1) to (3,1,3) the
    // offset (2,0,2) normalizes to (r,0,r).
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 1, 5}, {0, 0, 1}},
        {{3, 1, 3}, {r, 0, r}},
        {{1, 1, -2}, {0, 0, -1}},
        {{1, 9, 1}, {0, 1, 0}},
    };
    // The same transform is turned again and again, so each case starts from the previous
    // rotation. The last one looks straight up, where forward is parallel to world up and the up
    // check cannot apply.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << "," << c.target.z);
        t.LookAt(c.target);
        ExpectNear(t.Forward(), c.forward);
        if (c.forward.y == 0.0f) ExpectNear(t.Up(), {0, 1, 0});  // level gaze keeps the head upright
        // The rotation must stay a unit quaternion, also in the vertical case.
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-4f);
    }
    ExpectNear(t.Position(), {1, 1, 1});
}

TEST(Transform, SceneRootsKeepASiblingOrder) {
    engine::World world;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    // Goes through World::Current, the world that the static Create calls use, and joins the root
    // names into one string for easy comparison.
    auto order = [] {
        std::string names;
        for (GameObject* root : engine::World::Current()->Scenes().ActiveScene().Roots())
            names += root->Name();
        return names;
    };
    EXPECT_EQ(order(), "ABC");
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(order(), "CBA");
    // Gaining a parent takes C out of the root list. It does not get its old first place back when
    // it is detached again.
    ASSERT_TRUE(c.GetTransform().SetParent(&b.GetTransform()));
    EXPECT_EQ(order(), "BA");
    ASSERT_TRUE(c.GetTransform().SetParent(nullptr));
    EXPECT_EQ(order(), "BAC") << "a new root goes last";
    b.GetTransform().SetSiblingIndex(99);
    EXPECT_EQ(order(), "ACB") << "an index past the end means last";
}

TEST(Transform, InstantiatePlacesTheCopyInWorldOrLocalSpace) {
    engine::World world;
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& original = GameObject::Create("Gun", &holder.GetTransform());
    original.GetTransform().SetLocalPosition({0, 0, 2});
    // The holder's yaw turns (0,0,2) into (2,0,0), so the original sits at (12,0,0) in the world.
    const glm::vec3 world0 = original.GetTransform().Position();
    GameObject& other = GameObject::Create("Other");
    other.GetTransform().SetLocalPosition({0, 5, 0});

    ExpectNear(engine::Instantiate(original).GetTransform().Position(), world0);
    ExpectNear(engine::Instantiate(original).GetTransform().Forward(), original.GetTransform().Forward());
    ExpectNear(engine::Instantiate(original, &other.GetTransform(), true).GetTransform().Position(), world0);
    // With false the copy takes over the local values (0,0,2) under Other, which lands it at
    // (0,5,2) and not at the original's world position.
    GameObject& local = engine::Instantiate(original, &other.GetTransform(), false);
    ExpectNear(local.GetTransform().LocalPosition(), {0, 0, 2});
    ExpectNear(local.GetTransform().Position(), {0, 5, 2});
    EXPECT_EQ(local.GetTransform().Parent(), &other.GetTransform());
}

}  // namespace
