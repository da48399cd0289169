// The boss's missile and gun round from their committed templates: growth or shrink over the flight, one
// explosion per flight, who gets hurt, the obstacles an explosion damages, and the round's ray decisions.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "engine/core/game_object.h"
#include "engine/physics/layers.h"

namespace boss_test {
namespace {

using game::BossMissile;

class BossProjectileTest : public BossFixture {
protected:
    // Takes from the host's pool, so a missile that has finished its flight may be handed out
    // again.
    BossMissile& Missile() {
        engine::GameObject* go = host_.GetMissile();
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<BossMissile>();
    }
    // Launches a missile from up in front of the player at a cover point's position.
    void Launch(BossMissile& m, const glm::vec3& target, float startScale = 2.0f, float endScale = 1.0f,
                bool tip = false, float seconds = 3.5f) {
        // The start is the boss's cover point, and the path bends through (1, 8, 18) on its way to
        // the target.
        const glm::vec3 from(0.0f, 8.0f, 30.0f);
        m.GetTransform().SetPosition(from);
        // The callback stands for the damage: a "missile-hit" entry means the player would have
        // been hurt.
        m.Launch([this] { log_.Add("missile-hit"); }, target,
                 {from, from + glm::vec3(1.0f, 0.0f, -12.0f), target}, startScale, endScale, tip, seconds);
    }
    [[nodiscard]] glm::vec3 CoverAt(int i) const {
        return playerCovers_[static_cast<std::size_t>(i)]->GetTransform().Position();
    }
};

TEST_F(BossProjectileTest, AMissileGrowsOrShrinksOverItsFlight) {
    struct Case {
        float start, end, seconds;
        bool tip;
    };
    // The case without a tip must come first: the log is not cleared between cases, so its
    // expected count of 0 would fail after the other.
    const Case cases[] = {{2.0f, 1.0f, 3.5f, false}, {0.7f, 1.2f, 2.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        BossMissile& m = Missile();
        Launch(m, CoverAt(1), c.start, c.end, c.tip, c.seconds);
        EXPECT_NEAR(m.GetTransform().LocalScale().x, c.start, 1e-4f);
        TickFor(c.seconds * 0.5f);
        const float half = m.GetTransform().LocalScale().x;
        EXPECT_TRUE(half > std::min(c.start, c.end) && half < std::max(c.start, c.end)) << half;
        // Stops two frames before the end, 208 of 210 for the 3.5 s flight, while the missile is
        // still active; the tolerance below covers the missing bit.
        TickFor(c.seconds * 0.5f - 2.0f * kDt);
        EXPECT_NEAR(m.GetTransform().LocalScale().x, c.end, 0.05f);
        EXPECT_EQ(Count("missile-tip"), c.tip ? 1 : 0);
        // Twelve frames, ten of them past the end. The missile is then inactive but not destroyed,
        // so its fields can still be read.
        TickFor(0.2f);
        EXPECT_FALSE(m.GetGameObject().ActiveSelf());
        EXPECT_TRUE(m.HasArrived);
    }
    EXPECT_EQ(Count("missile-tip-off"), 1);
}

TEST_F(BossProjectileTest, AnArrivingMissileHurtsOnlyAPlayerStillAtItsPoint) {
    struct Case {
        const char* name;
        int aimedAt;
        int playerAt;  // -1: no cover point
        int hurt;
    };
    const Case cases[] = {{"still there", 0, 0, 1}, {"moved away", 0, 1, 0}, {"no cover point", 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.calls.clear();
        host_.player.cover = playerCovers_[0];
        BossMissile& m = Missile();
        Launch(m, CoverAt(c.aimedAt));
        // The player moves only after the launch, so the result shows that the place is compared
        // on arrival, not when the missile is fired.
        host_.player.cover = c.playerAt < 0 ? nullptr : playerCovers_[static_cast<std::size_t>(c.playerAt)];
        TickFor(3.7f);
        EXPECT_EQ(Count("missile-hit"), c.hurt);
        // The missile explodes and returns in every case; only the hurt depends on where the
        // player is.
        EXPECT_EQ(Count("missile-back"), 1);
        EXPECT_EQ(Count("can-throw"), 1);  // the explosion frees the one-bomb gate
        EXPECT_EQ(Count("shake"), 1);
    }
}

TEST_F(BossProjectileTest, AShotDownMissileExplodesWhereItIsAndHurtsNobody) {
    BossMissile& m = Missile();
    Launch(m, CoverAt(0));
    TickFor(1.0f);
    // Put it beside the first wall: only obstacles within 3 units are hit, each of them.
    m.GetTransform().SetPosition(CoverAt(0) + glm::vec3(0.0f, 1.2f, 3.5f));
    m.ExplodeNow();
    EXPECT_FALSE(m.GetGameObject().ActiveSelf());
    // The missile is at (0, 1.2, 3.5): wall0 is 1.5 away, wall1 about 6.2, so one obstacle is hit.
    EXPECT_EQ(Count("obstacle"), 1);
    EXPECT_EQ(log_.First("obstacle")->text, "wall0");
    EXPECT_EQ(Count("can-throw"), 1);
    EXPECT_EQ(Count("hide-bomb"), 1);
    // Runs beyond the 3.5 s the flight would have lasted, so an arrival left over from the path
    // would show up as a hit.
    TickFor(3.0f);
    EXPECT_EQ(Count("missile-hit"), 0);
    // A second explosion of the same flight does nothing.
    m.ExplodeNow();
    EXPECT_EQ(Count("missile-back"), 1);
}

TEST_F(BossProjectileTest, ATouchAndThePathEndInOneFlightHurtOnce) {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.SetLayer(*engine::LayerFromName("FloorLand"));
    auto& floorBox = floor.AddComponent<engine::BoxCollider>();
    engine::GameObject& foe = engine::GameObject::Create("Foe");
    foe.SetLayer(*engine::LayerFromName("FoeNpc"));
    auto& foeBox = foe.AddComponent<engine::BoxCollider>();
    BossMissile& m = Missile();
    Launch(m, CoverAt(0));
    TickFor(1.0f);
    // The trigger is called by hand, so only the collider's layer matters and the boxes need no
    // position.
    m.OnTriggerEnter(foeBox);  // flies through enemies
    EXPECT_TRUE(m.GetGameObject().ActiveSelf());
    m.OnTriggerEnter(floorBox);
    // The second touch comes after the explosion, and the ticks below pass the planned end of the
    // path; neither may count again.
    m.OnTriggerEnter(floorBox);
    TickFor(3.0f);
    // The touch comes 1 s into the flight, far from the target, yet it hurts because the player is
    // still at the point aimed at.
    EXPECT_EQ(Count("missile-hit"), 1);
    EXPECT_EQ(Count("missile-back"), 1);
}

TEST_F(BossProjectileTest, AMissileReusedFromThePoolStartsAFreshFlight) {
    BossMissile& m = Missile();
    Launch(m, CoverAt(0));
    m.ExplodeNow();
    BossMissile& again = Missile();
    // The same address shows that the pool reused the object, so what the first flight left behind
    // has to be cleared by the new launch.
    EXPECT_EQ(&again, &m);
    Launch(again, CoverAt(0));
    EXPECT_FALSE(again.HasArrived);
    TickFor(3.7f);
    // The one hit belongs to the second flight, as the first was ended by ExplodeNow.
    EXPECT_EQ(Count("missile-hit"), 1);
}

TEST_F(BossProjectileTest, APausedMissileHoldsItsPlaceUntilResumed) {
    BossMissile& m = Missile();
    Launch(m, CoverAt(0));
    TickFor(1.0f);
    m.Pause();
    const glm::vec3 held = m.GetTransform().Position();
    // Longer than the whole flight, so a timer that ran on through the pause would end it here.
    TickFor(5.0f);
    EXPECT_EQ(m.GetTransform().Position(), held);
    EXPECT_FALSE(m.HasArrived);
    m.Resume();
    // 1 s before the pause and 2.7 s after it make 3.7 s flown, just over the 3.5 s needed.
    TickFor(2.7f);
    EXPECT_TRUE(m.HasArrived);
}

TEST_F(BossProjectileTest, TheGunRoundFollowsItsRay) {
    struct Case {
        const char* name;
        bool exposed;
        glm::vec3 target;
        const char* expect;  // what the round ends in
    };
    // The first two rounds share one ray, from (0, 8, 30) to (0, 1.2, 0). At the wall's face, z
    // 2.25, it is about 1.7 high, under the wall's top of 2.4, so only the exposed flag decides
    // between wall and player.
    const Case cases[] = {
        {"hiding: the cover stops it", false, {0.0f, 1.2f, 0.0f}, "obstacle"},
        {"exposed: it reaches the player", true, {0.0f, 1.2f, 0.0f}, "gun-hit"},
        {"a miss flies on and returns after 2 s", false, {0.0f, 60.0f, 90.0f}, "round-back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "round-back" entries of earlier cases would spoil the count in the last
        // one.
        log_.calls.clear();
        host_.player.exposed = c.exposed;
        engine::GameObject* go = host_.GetBossBullet();
        ASSERT_NE(go, nullptr);
        auto* round = go->GetComponent<game::BossBullet>();
        round->CoverDamage = 40.0f;
        round->GetTransform().SetPosition({0.0f, 8.0f, 30.0f});
        round->GetTransform().LookAt(c.target);
        round->Launch(c.target, c.target, true, [this] { log_.Add("gun-hit"); });
        EXPECT_FLOAT_EQ(round->GetTransform().LocalScale().x, 5.0f);
        TickFor(1.0f);
        if (std::string(c.expect) == "round-back") {
            // A miss must still be flying after 1 s; the next 1.1 s take it past its 2 s.
            EXPECT_EQ(Count("round-back"), 0);
            TickFor(1.1f);
        }
        EXPECT_EQ(Count(c.expect), 1);
        TickFor(0.5f);
        EXPECT_FALSE(go->ActiveSelf());
        // Checked in every case, so a round stopped by the wall or flying past must not hurt the
        // player as well.
        EXPECT_EQ(Count("gun-hit"), std::string(c.expect) == "gun-hit" ? 1 : 0);
    }
}

}  // namespace
}  // namespace boss_test
