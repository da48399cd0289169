// The enemy projectiles on the stepped clock: a bullet stopped by cover unless the player is exposed, a
// blind bullet, a bullet meeting the player without a callback, the bomb's throw profiles, its landing, a
// paused fuse and the blast's hit test, the hit effect's lifetime and the warning ripple's second ring.
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/explosion_warning_ripple.h"
#include "battle/enemies/projectiles/hit_effect.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "enemy_unit_fixture.h"
#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace enemy_test {
namespace {

// Builds bullets and bombs against the fixture's recording host. The tests step the clock by hand
// at 60 frames a second, so a frame count divided by 60 gives seconds, and read the results from
// log_.
class EnemyProjectileTest : public EnemyFixture {
protected:
    // Takes the bullet from the host instead of creating one. The cover damage of 6 is the value
    // the tests expect to find in the logged obstacle call.
    game::EnemyBullet& BulletAt(glm::vec3 position) {
        game::EnemyBullet* bullet = host_.GetBullet();
        bullet->GetTransform().SetPosition(position);
        bullet->CoverDamage = 6.0f;
        return *bullet;
    }
    // Assembles by hand what a bomb needs before Launch: a body, a collider, the host and a damage
    // value. Body is wired explicitly and must point at the rigidbody of the same object.
    game::ThrownBomb& MakeBomb(glm::vec3 position) {
        engine::GameObject& go = engine::GameObject::Create("Bomb");
        go.GetTransform().SetPosition(position);
        auto& body = go.AddComponent<engine::Rigidbody>();
        go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& bomb = go.AddComponent<game::ThrownBomb>();
        bomb.Body = &body;
        bomb.AttachHost(host_);
        bomb.CoverDamage = 8.0f;
        return bomb;
    }
    // Count looks only at the kind of call, so this narrows the sound calls down to one sound
    // name, counted since log_ was last cleared.
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const Call& c : log_) n += c.what == "sound" && c.text == name ? 1 : 0;
        return n;
    }
};

// The same shot is fired twice along the same line through the wall, and only the exposed flag
// differs. The callback and the obstacle call exclude each other: an exposed player is hurt and
// the wall takes nothing, a hiding one is spared and the wall takes the damage.
TEST_F(EnemyProjectileTest, CoverStopsABulletUnlessThePlayerIsExposed) {
    for (const bool exposed : {false, true}) {
        SCOPED_TRACE(exposed ? "exposed" : "hiding");
        log_.clear();
        host_.player.exposed = exposed;
        bool hurt = false;
        game::EnemyBullet& bullet = BulletAt({0.0f, 1.4f, 15.0f});
        bullet.Fire(glm::vec3(0.0f), host_.player.hitPoint->Position(), true, [&] { hurt = true; });
        // Whether the bullet will hit is settled inside Fire, before it has moved. IsHit says an
        // impact lies ahead, while IsFlying stays true until the bullet gets there.
        ASSERT_TRUE(bullet.IsHit);
        EXPECT_TRUE(bullet.IsFlying);
        TickUntil([&] { return !bullet.IsFlying; });
        EXPECT_EQ(hurt, exposed);
        EXPECT_EQ(Count("obstacle"), exposed ? 0 : 1);
        if (!exposed) {
            EXPECT_EQ(First("obstacle")->value, 6);
            EXPECT_EQ(First("obstacle")->text, std::to_string(obstacles_[0]->GetInstanceID()));
            EXPECT_NEAR(bullet.ImpactPoint.z, 2.25f, 1e-3f);  // the wall's face
            EXPECT_EQ(host_.effects["sparks"]->GetTransform().LocalScale(), glm::vec3(0.2f));
        }
        Tick(24);  // 0.4 s after the impact the bullet goes back
        EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    }
}

// A null callback is valid input even when the player is the one hit. The bullet must still end
// its flight, and it must not fall back to damaging cover or throwing sparks.
TEST_F(EnemyProjectileTest, BulletMeetingThePlayerWithoutCallbackJustStops) {
    host_.player.exposed = true;
    game::EnemyBullet& bullet = BulletAt({0.0f, 1.4f, 15.0f});
    bullet.Fire(glm::vec3(0.0f), host_.player.hitPoint->Position(), false, nullptr);
    TickUntil([&] { return !bullet.IsFlying; });
    EXPECT_TRUE(bullet.IsHit);
    EXPECT_EQ(Count("obstacle"), 0);
    EXPECT_EQ(Count("sparks"), 0);
}

TEST_F(EnemyProjectileTest, BlindBulletFliesOnForTwoSeconds) {
    bool hurt = false;
    game::EnemyBullet& bullet = BulletAt({0.0f, 1.4f, 15.0f});
    // The shot goes straight up, so the usual up vector would be parallel to the view direction
    // and give no valid rotation. The z axis serves as up instead.
    bullet.GetTransform().SetRotation(glm::quatLookAtLH(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)));
    bullet.Fire(glm::vec3(0.0f), glm::vec3(0.0f, 100.0f, 15.0f), true, [&] { hurt = true; });
    EXPECT_FALSE(bullet.IsHit);
    EXPECT_TRUE(bullet.IsFlyingBlind);
    // One second at 50 units a second lifts the bullet from 1.4 to about 51, well above the 40
    // checked for.
    Tick(60);
    EXPECT_GT(bullet.GetTransform().Position().y, 40.0f);  // ahead at 50 units a second
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    // This makes 121 frames in all, one more than two seconds, so rounding in the summed time
    // cannot keep the bullet alive.
    Tick(61);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_FALSE(bullet.IsFlyingBlind);
    EXPECT_FALSE(hurt);
}

// At 50 units a second a frame covers about 0.83 units, far more than the 0.05 left to the wall.
// The impact must be clamped to that first step, not overshot.
TEST_F(EnemyProjectileTest, NearImpactIsReachedInTheFirstFrame) {
    game::EnemyBullet& bullet = BulletAt({0.0f, 1.5f, 2.3f});  // 0.05 in front of the wall
    bullet.Fire(glm::vec3(0.0f), glm::vec3(0.0f, 1.5f, 0.0f), false, nullptr);
    ASSERT_TRUE(bullet.IsHit);
    Tick();
    EXPECT_FALSE(bullet.IsFlying);
    EXPECT_EQ(Count("obstacle"), 1);
}

TEST_F(EnemyProjectileTest, BombThrowProfiles) {
    struct Case {
        glm::vec3 to;
        float flight;
        float lift;
    };
    // The profile changes at a distance of exactly 10: 9.9 still gets the short throw, 10 the long
    // one. The last case is also 10 away, since 6 and 8 are the sides of a right triangle with
    // hypotenuse 10, and its drop of 8 adds 80 to the lift of 300.
    const Case cases[] = {
        {{9.9f, 0.0f, 0.0f}, 1.5f, 100.0f},
        {{10.0f, 0.0f, 0.0f}, 2.8f, 300.0f},
        {{6.0f, -8.0f, 0.0f}, 2.8f, 380.0f},  // 10 units away, 8 below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        const game::ThrownBomb::Profile p = game::ThrownBomb::ProfileFor(glm::vec3(0.0f), c.to);
        EXPECT_FLOAT_EQ(p.flightSeconds, c.flight);
        EXPECT_FLOAT_EQ(p.lift.y, c.lift);
        // Speed is distance over flight time, times 100, so the first case gives 9.9 / 1.5 * 100 =
        // 660.
        EXPECT_FLOAT_EQ(p.speed, glm::length(c.to) / c.flight * 100.0f);
    }
}

TEST_F(EnemyProjectileTest, BombLandsAtOneAndAHalfSecondsAndExplodesThreeLater) {
    game::ThrownBomb& bomb = MakeBomb({0.0f, 50.0f, 15.0f});  // nothing to collide with up here
    bool hurt = false;
    const glm::vec3 target = playerCovers_[0]->GetTransform().Position();
    bomb.Launch([&] { hurt = true; }, target);
    // With nothing to touch, only the flight time can land the bomb: frame 89 is still in the air
    // and frame 90, at 1.5 s, lands it.
    Tick(89);
    EXPECT_FALSE(bomb.HasLanded);
    Tick(1);
    EXPECT_TRUE(bomb.HasLanded);
    EXPECT_EQ(Sounds(game::ThrownBomb::kBeep), 1);
    EXPECT_FALSE(bomb.Body->UseGravity());
    bomb.OnCollisionEnter(*obstacles_[0]->GetComponent<engine::Collider>());  // a second landing: nothing
    // The fuse is 180 frames counted from the landing. Had the extra collision restarted it or
    // beeped again, the explosion below or the beep count would be off.
    Tick(179);
    EXPECT_EQ(Sounds(game::ThrownBomb::kExplode), 0);
    Tick(1);
    EXPECT_EQ(Sounds(game::ThrownBomb::kExplode), 1);
    EXPECT_EQ(Sounds(game::ThrownBomb::kBeep), 1);
    EXPECT_TRUE(hurt);  // still at the cover point it was thrown at
    EXPECT_EQ(Count("can-throw"), 1);
    EXPECT_EQ(Count("hide-bomb-warning"), 1);
    ASSERT_EQ(Count("obstacle"), 1);
    EXPECT_EQ(First("obstacle")->text, "nearest");
    EXPECT_FALSE(bomb.GetGameObject().ActiveSelf());
}

TEST_F(EnemyProjectileTest, BlastMissesAPlayerWhoMovedOrHasNoCover) {
    for (const int cover : {1, -1}) {
        SCOPED_TRACE(cover < 0 ? "no cover point" : "moved cover");
        log_.clear();
        game::ThrownBomb& bomb = MakeBomb({0.0f, 50.0f, 15.0f});
        bool hurt = false;
        bomb.Launch([&] { hurt = true; }, playerCovers_[0]->GetTransform().Position());
        // The player's cover changes after the launch, so the hit test has to use where the player
        // is at the explosion, not at the throw. No cover point at all also counts as a miss.
        host_.player.cover = cover < 0 ? nullptr : playerCovers_[static_cast<std::size_t>(cover)];
        Tick(90 + 180);
        EXPECT_EQ(Sounds(game::ThrownBomb::kExplode), 1);
        EXPECT_FALSE(hurt);
        EXPECT_EQ(Count("obstacle"), 1);  // the nearest obstacle still takes the blast
    }
}

TEST_F(EnemyProjectileTest, PausedFuseWaitsAndStaysSilent) {
    game::ThrownBomb& bomb = MakeBomb({0.0f, 50.0f, 15.0f});
    bomb.Launch(nullptr, playerCovers_[0]->GetTransform().Position());
    Tick(90);
    ASSERT_TRUE(bomb.HasLanded);
    Tick(60);
    // Earlier steps may already have logged stops, so the pause is measured as a difference of
    // one.
    const int stops = Count("stop-sound");
    bomb.Pause();
    EXPECT_EQ(Count("stop-sound"), stops + 1);  // the beep stops
    Tick(600);                                  // 10 s held
    bomb.Resume();
    // 60 fuse frames ran before the pause and 120 remain after it. The 600 held frames must not
    // count, so the bomb is silent at 119 and explodes on the next one.
    Tick(119);
    EXPECT_EQ(Sounds(game::ThrownBomb::kExplode), 0);
    Tick(1);
    EXPECT_EQ(Sounds(game::ThrownBomb::kExplode), 1);
    EXPECT_EQ(Sounds(game::ThrownBomb::kBeep), 1);  // not restarted by the resume
}

TEST_F(EnemyProjectileTest, HitEffectReturnsOneLifetimeAfterTheLastPlay) {
    engine::GameObject& go = engine::GameObject::Create("Blood");
    auto& effect = go.AddComponent<game::HitEffect>();
    effect.AttachHost(host_);
    effect.Lifetime = 1.0f;
    effect.Play();
    Tick(30);
    // The second Play restarts the lifetime at frame 30, so the effect ends at frame 90. If the
    // first play's end were still pending, it would switch the object off at frame 60, before the
    // check below.
    effect.Play();
    Tick(59);
    EXPECT_TRUE(go.ActiveSelf());
    Tick(1);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(EnemyProjectileTest, ClearingTheRippleEarlyStopsTheSecondRing) {
    // The ripple is observed only through the IsPlay parameter, so a controller with that bool and
    // a single idle state is enough.
    const std::string controller = R"({"name": "Ripple", "parameters": [{"name": "IsPlay", "type": "bool"}],
        "layers": [{"name": "Base", "defaultState": "Off", "states": [{"name": "Off", "length": 1}]}]})";
    engine::GameObject& root = engine::GameObject::Create("FloorWarn");
    auto& ripple = root.AddComponent<game::ExplosionWarningRipple>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& ring =
            engine::GameObject::Create("Ring" + std::to_string(i), &root.GetTransform());
        auto& animator = ring.AddComponent<engine::Animator>();
        animator.SetController(engine::ParseAnimatorController(controller, "Ripple"));
        // The order matters: the first animator starts with Play, the second one a second later.
        ripple.Animators.emplace_back(&animator);
    }
    ripple.Play();
    EXPECT_TRUE(ripple.Animators[0]->GetBool("IsPlay"));
    EXPECT_FALSE(ripple.Animators[1]->GetBool("IsPlay"));
    Tick(61);
    EXPECT_TRUE(ripple.Animators[1]->GetBool("IsPlay"));  // the second ring a second later

    ripple.Play();
    Tick(30);
    ripple.Clear();
    // 90 frames have now passed since the second Play, beyond the 60 at which the second ring
    // would start, so a start that Clear failed to cancel would show here.
    Tick(60);
    EXPECT_FALSE(ripple.Animators[0]->GetBool("IsPlay"));
    EXPECT_FALSE(ripple.Animators[1]->GetBool("IsPlay"));
}

}  // namespace
}  // namespace enemy_test
