// The shipped sample controller, loaded the way the game loads it: a text asset in a bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/anim.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Reads from the source tree, not from a build copy; a file that can't be opened gives an empty
// string here rather than an error.
std::string ReadSoldierJson() {
    std::ifstream in(testing_support::SourceDir() / "content/Animators/Soldier.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds a small soldier rig for each test and attaches the controller by name. The world is
// declared first, so it is alive before any object is created and is destroyed after the bundle.
class SoldierControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller store is reached through a shared instance, so clearing it makes each
        // test load from the bundle it has just made.
        AnimatorControllers::Instance().Clear();
        const std::string bytes =
            WriteBundle({.entries = {{AssetKind::Text, "Soldier", ReadSoldierJson()}}, .scenePaths = {}});
        bundle = AssetBundle::LoadFromMemory(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "animators");
        // A fatal failure here leaves SetUp at once and GoogleTest skips the test body, but
        // TearDown still runs, which is why that checks `bundle` for null.
        ASSERT_NE(bundle, nullptr);
        GameObject& root = GameObject::Create("Soldier");
        Transform& body = GameObject::Create("Body", &root.GetTransform()).GetTransform();
        body.SetLocalPosition({0, 0.9f, 0});
        // Head, arms and gun hang under Body while the legs hang under the root, so a pose that
        // lowers Body carries the first four and leaves the legs.
        for (const char* part : {"Head", "ArmL", "ArmR", "Gun"}) GameObject::Create(part, &body);
        for (const char* part : {"LegL", "LegR"}) GameObject::Create(part, &root.GetTransform());
        animator = &root.AddComponent<Animator>();
        animator->SetController(std::string_view("Soldier"));
    }
    void TearDown() override {
        if (bundle) bundle->Unload(false);
    }
    // Rounds to whole ticks of 1/64 s, a step that floats hold exactly: 0.5 s is 32 ticks, and
    // 0.15 s is 9.6, rounded to 10.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 64.0f + 0.5f); ++i)
            AnimationSystem::Of(world).Tick(1.0f / 64.0f);
    }

    World world;
    std::unique_ptr<AssetBundle> bundle;
    Animator* animator = nullptr;
};

TEST_F(SoldierControllerTest, EveryStateValueLeadsToItsPose) {
    ASSERT_TRUE(animator->HasController()) << "found through the default loader in the loaded bundles";
    EXPECT_EQ(animator->LayerCount(), 2);
    struct Case {
        int state;
        const char* name;
    };
    const Case cases[] = {{1, "Run"},  {2, "Crouch"}, {3, "Aim"}, {4, "Reload"},
                          {5, "Swap"}, {0, "Stand"},  {9, "Die"}};
    // The cases share one animator, so each pose is entered from the one before it, and half a
    // second must be enough to finish the blend.
    for (const Case& c : cases) {
        animator->SetInteger("State", c.state);
        Seconds(0.5f);
        EXPECT_TRUE(animator->IsInState(c.name)) << c.name;
        EXPECT_FALSE(animator->IsInTransition(0)) << c.name;
    }
}

TEST_F(SoldierControllerTest, AnAssetPathFindsTheSameText) {
    GameObject& go = GameObject::Create("ByPath");
    Animator& byPath = go.AddComponent<Animator>();
    byPath.SetController(std::string_view("Assets.Pro_ca_ject.Animators.Soldier.json"));
    ASSERT_TRUE(byPath.HasController());
    EXPECT_EQ(byPath.Controller()->name, animator->Controller()->name);
}

TEST_F(SoldierControllerTest, CrouchLowersTheBodyAndSideLeansIt) {
    Transform& body = *animator->GetTransform().Find("Body");
    animator->SetInteger("State", 2);
    animator->SetFloat("Side", 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(body.LocalPosition().y, 0.5f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. The tolerance allows about 0.16 degrees of difference.
    EXPECT_NEAR(std::fabs(glm::dot(body.LocalRotation(), QuatFromEuler({0, 0, -12}))), 1.0f, 1e-6f);
}

TEST_F(SoldierControllerTest, FireAndHitPlayOnTheReactionLayerOverAnyState) {
    animator->SetInteger("State", 3);
    Seconds(0.5f);
    animator->SetTrigger("Fire");
    Seconds(1.0f / 64.0f);
    EXPECT_TRUE(animator->IsInState("Fire", 1));
    EXPECT_TRUE(animator->IsInState("Aim", 0));
    Seconds(0.15f);
    EXPECT_TRUE(animator->IsInState("None", 1)) << "the recoil lasts its 0.15 s length";
    animator->SetTrigger("Hit");
    Seconds(2.0f / 64.0f);
    // The first flinch is already under way here. One tick later the time is exactly 0, which a
    // flinch that simply carried on could not show.
    animator->SetTrigger("Hit");
    Seconds(1.0f / 64.0f);
    EXPECT_TRUE(animator->IsInState("Hit", 1));
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(1), 0.0f) << "a second hit restarts the flinch";
}

}  // namespace
}  // namespace engine
