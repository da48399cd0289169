// Hurt tips and off-screen arrows over the real templates: the pool of tips, one tip per enemy, the circle
// of radius 200, the tip of an enemy that is gone, the band at the screen edge, and reclaimed arrows.
#include <gtest/gtest.h>

#include "tests/battle/scene/overlays/overlay_fixture.h"

namespace game::testing_overlays {
namespace {

using engine::GameObject;
using engine::Transform;

// Starts each test with the tip template loaded and the pool filled. Enemies are dummy anchors,
// found by unit id through the fixture's table.
class HurtTipTest : public OverlayFixture {
protected:
    HurtTipTest() {
        Tips().Init();
        // The template arrives some frames after Init, so frames are stepped until it is there.
        // The limit of 20 turns a failed load into a failing test instead of an endless loop.
        for (int i = 0; i < 20 && !Tips().HasTemplate(); ++i) Frame();
        Tips().CreateIndicators(nullptr);
    }
    DamageDirectionService& Tips() { return DamageDirectionService::Instance(); }
    // Anchor enters the new object in the enemies table, so the returned id can be looked up at
    // once.
    std::string EnemyAt(const glm::vec3& at) { return OverlayHooks::UnitIdOf(Anchor(at).GetGameObject()); }
};

TEST_F(HurtTipTest, TemplateWaitsUnderLayerSixtyAndFiveTipsAreMadeUnderTheOverlays) {
    ASSERT_TRUE(Tips().HasTemplate());
    EXPECT_EQ(Tips().PoolSize(), 5);
    const std::string id = EnemyAt({0.0f, 1.0f, 10.0f});
    Tips().ShowHurtTip(id);
    ASSERT_NE(Tips().ShowingFor(id), nullptr);
    EXPECT_EQ(Tips().ShowingFor(id)->GetTransform().Parent(), OverlayRoot());
}

// The tip shows direction, not distance: an enemy 2 units to the right at the camera's height
// gives (200, 0). The tip's up axis is the way it points, so pointing right means Up().x is 1.
TEST_F(HurtTipTest, AnEnemyRightOfCentreGetsItsTipAtTwoHundredPointingRight) {
    const std::string id = EnemyAt({2.0f, 0.0f, 10.0f});
    Tips().ShowHurtTip(id);
    DamageDirectionIndicator* tip = Tips().ShowingFor(id);
    ASSERT_NE(tip, nullptr);
    EXPECT_NEAR(tip->Rect().AnchoredPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(tip->Rect().AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(tip->GetTransform().Up().x, 1.0f, 1e-4f);
    EXPECT_TRUE(tip->GetGameObject().ActiveSelf());
}

TEST_F(HurtTipTest, TheSameEnemyTwiceShowsOneTipThatFadesFromTheFirstHit) {
    const std::string id = EnemyAt({-2.0f, 1.0f, 10.0f});
    Tips().ShowHurtTip(id);
    DamageDirectionIndicator* tip = Tips().ShowingFor(id);
    Run(0.5);
    Tips().ShowHurtTip(id);
    EXPECT_EQ(Tips().ShowingFor(id), tip);
    // Half a second after the first hit the fade is past its middle, although the second hit has
    // only just come in.
    EXPECT_LT(tip->ArrowImage->Alpha(), 0.5f);  // not renewed
    // That makes 0.82 s since the first hit but only 0.32 s since the second, so a tip restarted
    // by the second hit would still be showing.
    Run(0.32);
    EXPECT_EQ(Tips().ShowingFor(id), nullptr);
    EXPECT_FALSE(tip->InUse);
    EXPECT_FALSE(tip->GetGameObject().ActiveSelf());
}

TEST_F(HurtTipTest, ASixthAttackerGetsANewTip) {
    // Each anchor is a new object with its own id, so none of the six shares a tip. The first five
    // use up the pool and the sixth makes it grow.
    for (int i = 0; i < 6; ++i) Tips().ShowHurtTip(EnemyAt({static_cast<float>(i) - 3.0f, 0.0f, 10.0f}));
    EXPECT_EQ(Tips().PoolSize(), 6);
}

TEST_F(HurtTipTest, AGoneEnemyLeavesNoEntrySoItsReusedIdShowsLater) {
    Tips().ShowHurtTip("12345");  // no such enemy
    EXPECT_EQ(Tips().ShowingFor("12345"), nullptr);
    // With the call above this makes six requests for a pool of five; if each kept its tip, the
    // pool would have grown to 6.
    for (int i = 0; i < 5; ++i) Tips().ShowHurtTip("12345");
    EXPECT_EQ(Tips().PoolSize(), 5);  // each went straight back; no indicator was lost
    // Puts an anchor under the id that failed before. An entry left over from the failed calls
    // would count as a tip already showing and block this one.
    enemies["12345"] = &Anchor({1.0f, 0.0f, 10.0f});
    Tips().ShowHurtTip("12345");
    ASSERT_NE(Tips().ShowingFor("12345"), nullptr);
    EXPECT_TRUE(Tips().ShowingFor("12345")->GetGameObject().ActiveSelf());
}

class ArrowTest : public OverlayFixture {
protected:
    ArrowTest() { Arrows().SetArrowTemplate(Load("FollowPoint.ScreenFollow_Point")); }
    OffscreenIndicatorService& Arrows() { return OffscreenIndicatorService::Instance(); }
    // An enemy with a tracker at viewport x (depth 10), started in the first frame.
    OffscreenTracker& Enemy(float viewportX) {
        // Turns viewport x into world x at depth 10: 0.5 gives 0, the centre, and 1 gives the half
        // width of about 3.25, the right edge. At 1.02 the anchor stands at about 3.38.
        Transform& t = Anchor({(2.0f * viewportX - 1.0f) * HalfWidthAt10(), 0.0f, 10.0f});
        OffscreenTracker& tracker = t.GetGameObject().AddComponent<OffscreenTracker>();
        Frame();
        return tracker;
    }
    // The frame lets the tracker notice the new position, then the tick updates the arrows, so a
    // test can check the result right after the call.
    void MoveTo(OffscreenTracker& tracker, float viewportX) {
        tracker.GetTransform().SetPosition({(2.0f * viewportX - 1.0f) * HalfWidthAt10(), 0.0f, 10.0f});
        Frame();
        Arrows().Tick(1.0f / 60.0f);
    }
    std::string IdOf(const OffscreenTracker& t) const { return OverlayHooks::UnitIdOf(t.GetGameObject()); }
};

TEST_F(ArrowTest, SixArrowsWaitHidden) {
    EXPECT_EQ(Arrows().FreeCount(), 6);
}

// Crossing the edge is not enough: at 1.005 there is no arrow yet, at 1.02 there is one, and at
// 0.995 it has gone back to the pool.
TEST_F(ArrowTest, TheEdgeBandKeepsTheArrowFromFlickering) {
    OffscreenTracker& enemy = Enemy(0.5f);
    MoveTo(enemy, 1.005f);
    EXPECT_EQ(Arrows().ArrowOf(IdOf(enemy)), nullptr);
    MoveTo(enemy, 1.02f);
    OffscreenIndicatorArrow* arrow = Arrows().ArrowOf(IdOf(enemy));
    ASSERT_NE(arrow, nullptr);
    engine::RectTransform& rect = engine::RectTransform::Require(arrow->GetGameObject());
    EXPECT_TRUE(arrow->GetGameObject().ActiveSelf());
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(1.0f, 0.5f));
    // The anchor is the middle of the right edge, so -100 puts the arrow 100 units inside the
    // screen. The left edge mirrors this with +100.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-100.0f, 0.0f));
    EXPECT_GT(arrow->Marker->Up().x, 0.99f);  // pointing right, toward the enemy
    MoveTo(enemy, 0.995f);
    EXPECT_EQ(Arrows().ArrowOf(IdOf(enemy)), nullptr);
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
    EXPECT_EQ(Arrows().FreeCount(), 6);
}

// The enemy is never seen on screen first, so the arrow cannot depend on the tracker catching the
// moment of leaving.
TEST_F(ArrowTest, AnEnemyStartingOffScreenLeftGetsItsArrowAtOnce) {
    OffscreenTracker& enemy = Enemy(-0.2f);
    Arrows().Tick(1.0f / 60.0f);
    OffscreenIndicatorArrow* arrow = Arrows().ArrowOf(IdOf(enemy));
    ASSERT_NE(arrow, nullptr);
    engine::RectTransform& rect = engine::RectTransform::Require(arrow->GetGameObject());
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100.0f, 0.0f));
}

TEST_F(ArrowTest, ADeadEnemyLeavingTheScreenGetsNoArrow) {
    // Set before the enemy is created, so it counts as dead from its first frame. The fixture's
    // destructor clears the check again.
    OverlayHooks::SetUnitDeadCheck([](const GameObject&) { return true; });
    OffscreenTracker& enemy = Enemy(0.5f);
    MoveTo(enemy, 1.2f);
    EXPECT_EQ(Arrows().ShownCount(), 0);
}

TEST_F(ArrowTest, AnArrowWhoseEnemyIsGoneIsReclaimedAtTheNextTick) {
    OffscreenTracker& a = Enemy(1.3f);
    OffscreenTracker& b = Enemy(-0.3f);
    Arrows().Tick(0.0f);
    ASSERT_EQ(Arrows().ShownCount(), 2);
    // Only the table entry goes; the object and its tracker live on. The arrow must therefore be
    // reclaimed because the id no longer resolves, and a tick of zero seconds is enough for it.
    enemies.erase(IdOf(a));
    Arrows().Tick(0.0f);
    EXPECT_EQ(Arrows().ShownCount(), 1);
    EXPECT_NE(Arrows().ArrowOf(IdOf(b)), nullptr);
    Arrows().ResetAll();
    // All six are free again, so both the reclaimed arrow and the one still showing came back.
    EXPECT_EQ(Arrows().FreeCount(), 6);
}

}  // namespace
}  // namespace game::testing_overlays
