/*
 * Checks the ring of sixteen bullet holes: where a hole is placed, how it is turned towards the
 * player, how it follows what it was placed on, and when it goes back to its parking place. The
 * tests share one service instance, which builds the ring when its template arrives, so Init and
 * templates.Deliver() come before a hole can be placed. Holes are then taken in turn by an index
 * that wraps, and a placed hole becomes a child of the given transform until it parks under the
 * layer again. Time passes through Frame and Run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/battle/player/visuals/visuals_fixture.h"
#include "tests/support/vec_compare.h"

namespace game::testing {
namespace {

class HoleRingTest : public VisualsTest {
protected:
    HoleRingTest() {
        // The source is a callback that reads the member on demand, so a test moves the player by
        // assigning to it.
        BulletHoleService::Instance().SetPlayerPositionSource([this] { return player; });
        BulletHoleService::Instance().Init();
        templates.Deliver();
    }
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

    std::optional<glm::vec3> player = glm::vec3(0.0f, 0.0f, -10.0f);
};

TEST_F(HoleRingTest, InitBuildsSixteenHolesParkedFarAwayUnderTheLayer) {
    BulletHoleService& holes = BulletHoleService::Instance();
    ASSERT_EQ(holes.RingSize(), 16);
    for (int i = 0; i < 16; ++i) {
        BulletHole* hole = holes.Hole(i);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->GetTransform().Parent(), layer);
        EXPECT_EQ(hole->GetTransform().LocalPosition(), BulletHoleService::kFarPosition);
    }
}

TEST_F(HoleRingTest, TheSeventeenthHoleTakesTheFirst) {
    BulletHoleService& holes = BulletHoleService::Instance();
    engine::Transform& wall = engine::GameObject::Create("Armour").GetTransform();
    // Slots 0 to 15 take the first sixteen points, and the seventeenth, at x = 16, reuses slot 0.
    // CurrentIndex names the slot to be filled next, hence 1.
    for (int i = 0; i < 17; ++i) holes.PlaceHole({static_cast<float>(i), 1.0f, 0.0f}, &wall);
    EXPECT_EQ(holes.CurrentIndex(), 1);
    BulletHole* first = holes.Hole(0);
    // Placed at the seventeenth point, plus the cosmetic offset of at most 0.2 along its own x and y.
    EXPECT_LT(Distance(first->GetTransform().Position(), {16.0f, 1.0f, 0.0f}),
              0.2f * std::sqrt(2.0f) + 1e-4f);
    // Slot 1 still holds the second point. Points are 1 apart, so a margin of 0.3 cannot confuse
    // neighbours.
    EXPECT_LT(Distance(holes.Hole(1)->GetTransform().Position(), {1.0f, 1.0f, 0.0f}), 0.3f);
    EXPECT_EQ(wall.ChildCount(), 16);
}

TEST_F(HoleRingTest, AHoleOnAMovingShieldFollowsItUntilItParks) {
    BulletHoleService& holes = BulletHoleService::Instance();
    engine::Transform& shield = engine::GameObject::Create("Shield").GetTransform();
    shield.SetPosition({0.0f, 1.0f, 5.0f});
    shield.SetLocalScale({2.0f, 2.0f, 2.0f});
    holes.PlaceHole({0.0f, 1.2f, 4.5f}, &shield);
    BulletHole* hole = holes.Hole(0);
    EXPECT_EQ(hole->GetTransform().Parent(), &shield);
    // The local scale stays 1 under a parent scaled by 2, so the hole takes on its parent's scale.
    EXPECT_EQ(hole->GetTransform().LocalScale(), glm::vec3(1.0f));
    const glm::vec3 before = hole->GetTransform().Position();
    // 24 steps of 0.1 move the shield by 2.4, and the hole must have moved by the same amount, its
    // cosmetic offset unchanged.
    for (int i = 0; i < 24; ++i) {  // 0.4 s: still showing
        shield.Translate({0.1f, 0.0f, 0.0f});
        Frame();
    }
    EXPECT_LT(Distance(hole->GetTransform().Position(), before + glm::vec3(2.4f, 0.0f, 0.0f)), 1e-3f);
    EXPECT_TRUE(hole->IsParkPending());
    // This brings the total to about 0.52 s, so the hole parks somewhere between 0.4 s and that.
    Run(0.12f);
    EXPECT_FALSE(hole->IsParkPending());
    EXPECT_EQ(hole->GetTransform().Parent(), layer);
    EXPECT_EQ(hole->GetTransform().LocalPosition(), hole->parkPosition);
}

TEST_F(HoleRingTest, AHoleFacesThePlayerHorizontally) {
    struct Case {
        glm::vec3 player;
        glm::vec3 point;
    };
    // Height is left out of the direction. In the second case the player is 4 above the point, yet
    // the hole faces straight along +X; the third gives (-4, 0, 3), normalized to (-0.8, 0, 0.6).
    const Case cases[] = {{{0, 0, -10}, {0, 1, 0}}, {{10, 5, 0}, {0, 1, 0}}, {{-3, 0, 4}, {1, 2, 1}}};
    for (const Case& c : cases) {
        player = c.player;
        BulletHoleService::Instance().PlaceHole(c.point, nullptr);
        // The slot before CurrentIndex is the one just filled, which holds here because three
        // placements do not wrap the ring.
        BulletHole* hole =
            BulletHoleService::Instance().Hole(BulletHoleService::Instance().CurrentIndex() - 1);
        const glm::vec3 forward = hole->GetTransform().Forward();
        const glm::vec3 flat =
            glm::normalize(glm::vec3(c.player.x - c.point.x, 0.0f, c.player.z - c.point.z));
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);  // the roll spins about forward, never tips it
        EXPECT_NEAR(glm::dot(forward, flat), 1.0f, 1e-4f);
    }
}

// The roll and the offset come from the cosmetic stream: one seed, one look.
TEST_F(HoleRingTest, RollAndOffsetRepeatForOneSeed) {
    auto place = [&] {
        BattleRandom::Instance().Reseed(99, 3);
        BulletHoleService::Instance().PlaceHole({0, 1, 0}, nullptr);
        const engine::Transform& t = BulletHoleService::Instance()
                                         .Hole(BulletHoleService::Instance().CurrentIndex() - 1)
                                         ->GetTransform();
        // The roll is read as the local z angle because it turns the hole about its own forward
        // axis.
        return std::pair{t.LocalEulerAngles().z, t.Position()};
    };
    const auto first = place();
    const auto second = place();
    EXPECT_NEAR(first.first, second.first, 1e-3f);
    EXPECT_LT(Distance(first.second, second.second), 1e-5f);
    BattleRandom::Instance().Reseed(99, 3);
    (void)BattleRandom::Instance().Stream(RandomStream::Player).Value01();  // a gameplay draw between
    const auto third = place();
    EXPECT_NEAR(first.first, third.first, 1e-3f);
}

TEST_F(HoleRingTest, ParkAllSendsEveryShowingHoleBack) {
    engine::Transform& wall = engine::GameObject::Create("Armour").GetTransform();
    for (int i = 0; i < 5; ++i) BulletHoleService::Instance().PlaceHole({0, 1, 0}, &wall);
    BulletHoleService::Instance().ParkAll();
    // No frame runs in between, so ParkAll has to move the holes at once and drop their pending
    // timers.
    EXPECT_EQ(wall.ChildCount(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(BulletHoleService::Instance().Hole(i)->IsParkPending());
}

TEST_F(HoleRingTest, AHoleDestroyedWithItsColliderIsReplaced) {
    engine::GameObject& shield = engine::GameObject::Create("Shield");
    BulletHoleService::Instance().PlaceHole({0, 1, 0}, &shield.GetTransform());
    // The hole is a child of the shield and is destroyed with it, leaving slot 0 empty.
    engine::Destroy(&shield);
    Run(1.0f);  // the park timer died with the hole
    EXPECT_EQ(BulletHoleService::Instance().Hole(0), nullptr);
    // The index stands at 1, so it takes sixteen placements to come round: fifteen fill slots 1 to
    // 15, and the last finds slot 0 empty and makes a new hole there.
    for (int i = 0; i < 16; ++i) BulletHoleService::Instance().PlaceHole({0, 1, 0}, nullptr);
    EXPECT_NE(BulletHoleService::Instance().Hole(0), nullptr);
}

// Uses the base fixture because HoleRingTest delivers the template in its constructor. A hole
// placed too early is dropped without a failure, and the later delivery builds the ring with no
// second Init.
TEST_F(VisualsTest, HolesBeforeTheTemplateArrivedAreSkipped) {
    BulletHoleService::Instance().Init();
    BulletHoleService::Instance().PlaceHole({0, 1, 0}, nullptr);
    EXPECT_EQ(BulletHoleService::Instance().RingSize(), 0);
    ASSERT_EQ(templates.PendingPaths(),
              std::vector<std::string>{std::string(BulletHoleService::kTemplatePath)});
    templates.Deliver();
    EXPECT_EQ(BulletHoleService::Instance().RingSize(), 16);
}

}  // namespace
}  // namespace game::testing
