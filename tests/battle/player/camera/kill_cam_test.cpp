// The kill-cam on a stepped clock: the flight time, the sequence's times while the time scale is 0, the
// arrival, the real-time restore and a repeat run giving the same flight.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/camera/kill_cam.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace game {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A kill-cam gun built by hand: bullet with its follow point, camera mount and kill camera, and a target
// 5.756 m in front of the bullet.
struct KillCamRig {
    explicit KillCamRig(float distance = 5.756f) {
        engine::GameObject& gun = engine::GameObject::Create("KillGun");
        killCam = &gun.AddComponent<KillCam>();
        engine::GameObject& bulletObject = engine::GameObject::Create("Bullet", &gun.GetTransform());
        engine::GameObject& follow = engine::GameObject::Create("Follow", &bulletObject.GetTransform());
        follow.GetTransform().SetLocalPosition({0.0f, 0.1f, -0.3f});
        engine::GameObject& mount = engine::GameObject::Create("Mount", &gun.GetTransform());
        engine::GameObject& cameraObject = engine::GameObject::Create("KillCamera", &gun.GetTransform());
        camera = &cameraObject.AddComponent<engine::Camera>();
        killCam->bullet = &bulletObject.GetTransform();
        killCam->bulletFollowPoint = &follow.GetTransform();
        killCam->cameraMount = &mount.GetTransform();
        killCam->killCamera = camera;
        target = &engine::GameObject::Create("Head").GetTransform();
        target->SetPosition({0.0f, 0.0f, distance});
        KillCamHooks hooks;
        hooks.showBattleCamera = [this](bool show) { shown.push_back(show); };
        KillCam::SetHooks(std::move(hooks));
    }
    ~KillCamRig() { KillCam::SetHooks({}); }

    void Frame() {
        world.BeginFrame(kStep);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
        ++frames;
    }
    [[nodiscard]] float Seconds() const { return static_cast<float>(frames) * kStep; }

    engine::World world;
    KillCam* killCam = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;
    std::vector<bool> shown;
    int frames = 0;
};

TEST(KillCam, FlightTimeShrinksWithDistanceAndNeverGoesBelowFourTenths) {
    struct Case {
        float distance;
        float seconds;
    };
    const Case cases[] = {{5.756f, 1.2f}, {11.512f, 2.0f}, {28.78f, 4.4f}, {1.0f, 0.539f}, {0.0f, 0.4f}};
    KillCamRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(rig.killCam->FlightTimeFor(c.distance), c.seconds, 1e-3f);
        EXPECT_GE(rig.killCam->FlightTimeFor(c.distance), 0.4f - 1e-6f);
    }
}

struct Trace {
    float zoomInStarts = -1.0f;   // first frame below 50 degrees
    float zoomInEnds = -1.0f;     // first frame at 20 degrees
    float zoomOutStarts = -1.0f;  // first frame above 20 after the zoom-in
    float arrives = -1.0f;
    float restored = -1.0f;  // the gun hides and the battle camera shows again
    bool frozenUntilArrival = true;
    std::vector<glm::vec3> bulletPath;
};

Trace Fly(KillCamRig& rig) {
    Trace trace;
    int arrivals = 0;
    rig.killCam->Play(*rig.target, [&] {
        ++arrivals;
        trace.arrives = rig.Seconds();
    });
    EXPECT_EQ(rig.world.Clock().TimeScale(), 0.0f);
    EXPECT_EQ(rig.shown, std::vector<bool>{false});
    EXPECT_NEAR(rig.killCam->GetFlightTime(), 1.2f, 1e-4f);
    while (rig.frames < 60 * 8) {
        rig.Frame();
        const float fov = rig.camera->fieldOfView;
        const float t = rig.Seconds();
        if (trace.zoomInStarts < 0 && fov < 50.0f) trace.zoomInStarts = t;
        if (trace.zoomInEnds < 0 && fov <= 20.0f + 1e-4f) trace.zoomInEnds = t;
        if (trace.zoomInEnds >= 0 && trace.zoomOutStarts < 0 && fov > 20.0f + 1e-4f) trace.zoomOutStarts = t;
        if (arrivals == 0 && rig.world.Time().timeScale != 0.0f) trace.frozenUntilArrival = false;
        if (trace.restored < 0 && !rig.killCam->GetGameObject().ActiveSelf()) trace.restored = t;
        trace.bulletPath.push_back(rig.killCam->bullet->Position());
    }
    EXPECT_EQ(arrivals, 1);
    return trace;
}

TEST(KillCam, TheSequenceRunsOnUnscaledTimeWhileTheWorldIsFrozen) {
    KillCamRig rig;
    const Trace trace = Fly(rig);
    // Every mark within one frame of its time: lead 225 / 60 = 3.75 s; zoom-in over 1.2 x 0.25 s; zoom-out at
    // 3.75 + 1.2 x (0.25 + 0.1) = 4.17 s; arrival at 3.75 + 1.2 s; restore 1.5 s of real time later.
    const struct {
        const char* what;
        float got;
        float want;
    } marks[] = {
        {"zoom-in starts", trace.zoomInStarts, 3.75f},    {"zoom-in ends", trace.zoomInEnds, 4.05f},
        {"zoom-out starts", trace.zoomOutStarts, 4.17f},  {"bullet arrives", trace.arrives, 4.95f},
        {"battle camera returns", trace.restored, 6.45f},
    };
    for (const auto& m : marks) EXPECT_NEAR(m.got, m.want, kStep + 1e-4f) << m.what;
    EXPECT_TRUE(trace.frozenUntilArrival);
    EXPECT_EQ(rig.world.Clock().TimeScale(), 1.0f);  // the restore sets 1
    EXPECT_EQ(rig.shown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(rig.killCam->bullet->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, KillCam::kCameraFov);
    EXPECT_FALSE(rig.killCam->IsRestorePending());
}

TEST(KillCam, TwoHeadlessRunsGiveTheSameFlight) {
    std::vector<glm::vec3> first;
    {
        KillCamRig rig;
        first = Fly(rig).bulletPath;
    }
    KillCamRig rig;
    EXPECT_EQ(Fly(rig).bulletPath, first);
    EXPECT_NEAR(glm::distance(first.back(), glm::vec3(0.0f, 0.0f, 5.756f)), 0.0f, 1e-4f);
}

TEST(KillCam, AHiddenGunStartsNoRestoreAndAMissingCallbackIsSkipped) {
    KillCamRig rig;
    rig.killCam->Play(*rig.target, nullptr);
    rig.killCam->GetGameObject().SetActive(false);
    for (int i = 0; i < 60 * 7; ++i) rig.Frame();
    EXPECT_EQ(rig.world.Clock().TimeScale(), 1.0f);  // the arrival still ends the bullet time
    EXPECT_FALSE(rig.killCam->IsRestorePending());
    EXPECT_EQ(rig.shown, std::vector<bool>{false});  // the battle camera stays hidden
}

}  // namespace
}  // namespace game
