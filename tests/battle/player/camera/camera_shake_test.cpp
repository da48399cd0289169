// The camera shake on a stepped clock: edge ranges per strength, the change rate, a restart and a pause.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/camera/camera_shake.h"
#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// A fresh rig backs every case and test, so no shake time or camera rect carries over. The world
// is a member, so it already exists when the constructor body creates the game object.
struct ShakeRig {
    ShakeRig() {
        // The same seed for each rig starts BattleRandom's draws at the same point on every run.
        BattleRandom::Instance().Reseed(7, 1);
        engine::GameObject& go = engine::GameObject::Create("BattleCamera");
        camera = &go.AddComponent<engine::Camera>();
        shake = &go.AddComponent<CameraShake>();
        shake->Start();
    }
    engine::World world;
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST(CameraShake, EdgesStayInTheirRangeAndChangeAtMostFortyFiveTimesASecond) {
    struct Case {
        float strength;
        float seconds;
        float fps;
        // With a step of 0.005, strength 10 gives 0.005 x 9 = 0.045 and strength 3 gives 0.005 x 2
        // = 0.01. The lower bound is one step below zero at either strength.
        float maxEdge;  // step x (strength - 1)
    };
    const Case cases[] = {
        {10.0f, 0.4f, 60.0f, 0.045f},
        {3.0f, 0.2f, 60.0f, 0.01f},  // explosion and hurt
        {10.0f, 0.4f, 240.0f, 0.045f},
        {3.0f, 1.0f, 240.0f, 0.01f},  // fast frames still cap the rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength * 1000 + c.fps);
        ShakeRig rig;
        rig.shake->Shake(c.strength, c.seconds);
        int changes = 0;
        glm::vec4 last = rig.camera->rect;
        // One frame short of the full time, so the shake is still running at every check: 0.4 s at
        // 60 fps is 24 frames, of which 23 are stepped here.
        const int frames = static_cast<int>(c.seconds * c.fps) - 1;
        for (int i = 0; i < frames; ++i) {
            rig.shake->Advance(1.0f / c.fps);
            const glm::vec4 r = rig.camera->rect;
            if (i == 0) {
                EXPECT_NE(r, glm::vec4(0, 0, 1, 1)) << "the first frame already moves";
            }
            if (r != last) ++changes;
            last = r;
            EXPECT_GE(r.x, -0.005f - 1e-7f);
            EXPECT_LE(r.x, c.maxEdge + 1e-7f);
            EXPECT_GE(r.y, -0.005f - 1e-7f);
            EXPECT_LE(r.y, c.maxEdge + 1e-7f);
            EXPECT_FLOAT_EQ(r.x + r.z, 1.0f);  // the right edge stays at 1
            EXPECT_FLOAT_EQ(r.y + r.w, 1.0f);  // and the top edge
        }
        // The extra 1 leaves room for the change on the first frame. For 0.4 s the limit is 45 x
        // 0.4 + 1 = 19, below the 95 frames stepped at 240 fps, so a new rect on every frame would
        // fail.
        EXPECT_LE(static_cast<float>(changes), 45.0f * c.seconds + 1.0f);
        EXPECT_GT(changes, 1);
        rig.shake->Advance(2.0f / c.fps);  // the time runs out
        EXPECT_FALSE(rig.shake->IsShaking());
        EXPECT_EQ(rig.camera->rect, glm::vec4(0, 0, 1, 1));
    }
}

TEST(CameraShake, ASecondShakeRestartsWithItsOwnStrengthAndTime) {
    ShakeRig rig;
    rig.shake->Shake(3.0f, 0.2f);
    for (int i = 0; i < 6; ++i) rig.shake->Advance(1.0f / 60.0f);  // 0.1 s
    rig.shake->Shake(10.0f, 0.4f);
    EXPECT_FLOAT_EQ(rig.shake->GetStrength(), 10.0f);
    EXPECT_FLOAT_EQ(rig.shake->GetRemainingSeconds(), 0.4f);
    // The first shake had about 0.1 s left, or 6 steps. Still shaking after 23 steps shows that
    // the second call replaced the remaining time; 25 steps make 0.417 s, past the end.
    for (int i = 0; i < 23; ++i) rig.shake->Advance(1.0f / 60.0f);
    EXPECT_TRUE(rig.shake->IsShaking());  // 0.383 s of the second
    for (int i = 0; i < 2; ++i) rig.shake->Advance(1.0f / 60.0f);
    EXPECT_FALSE(rig.shake->IsShaking());
    EXPECT_EQ(rig.camera->rect, glm::vec4(0, 0, 1, 1));
}

TEST(CameraShake, AShakeDoesNotAdvanceWhilePaused) {
    ShakeRig rig;
    rig.shake->Shake(10.0f, 0.4f);
    for (int i = 0; i < 120; ++i) rig.shake->Advance(0.0f);  // time scale 0: scaled step 0
    EXPECT_TRUE(rig.shake->IsShaking());
    EXPECT_FLOAT_EQ(rig.shake->GetRemainingSeconds(), 0.4f);
    EXPECT_EQ(rig.camera->rect, glm::vec4(0, 0, 1, 1));

    // Driven by the world: a frozen clock keeps it still as well.
    rig.world.Clock().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        rig.world.BeginFrame(1.0 / 60.0);
        rig.world.RunUpdate();
    }
    EXPECT_FLOAT_EQ(rig.shake->GetRemainingSeconds(), 0.4f);
    // One frame at normal scale must use up time. This proves that the world really updates the
    // component, so the frozen frames above did not pass merely for want of an update.
    rig.world.Clock().SetTimeScale(1.0f);
    rig.world.BeginFrame(1.0 / 60.0);
    rig.world.RunUpdate();
    EXPECT_LT(rig.shake->GetRemainingSeconds(), 0.4f);
}

}  // namespace
}  // namespace game
