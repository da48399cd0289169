// The battle camera over the real template: loading, culling, sensitivities and their saved values, drags,
// the sniper zoom, the aiming view's delayed mask and the boss offset, on a stepped 60 fps clock.
#include <algorithm>
#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "battle/player/camera/camera_input.h"
#include "battle/player/camera/camera_shake.h"
#include "battle/scene/scene_service.h"
#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "core/framework/template_source.h"
#include "core/notifications/app_notifications.h"
#include "engine/physics/layers.h"
#include "tests/battle/player/camera/camera_fixture.h"

namespace game::testing {
namespace {

// Runs the battle camera through its service and rig, then reads the outcome from the camera, the
// saved data or the recorded notifications. A typical test loads the rig, sets the player flags,
// makes a request and steps frames until the result is due. Many expected numbers are worked out
// from a speed and the frame time, so a change to either shows up here as a wrong angle or a wrong
// frame count. The service and the world clock are shared by the cases of a loop, which is why
// loops put the aiming view and time scale back.
TEST_F(CameraTest, TheTemplateGivesATaggedMainCameraWithBothMasksAndOneRecordPerSniper) {
    auto log = ::testing_support::Listen({std::string(AppNotification::LoadCameraFinish)});
    BattleCameraRig& rig = LoadRig();
    EXPECT_EQ(log->Count(AppNotification::LoadCameraFinish), 1);
    engine::Camera* camera = Service().GetMainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, rig.GetMainCamera());
    EXPECT_EQ(camera->GetGameObject().Tag(), "MainCamera");
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());  // hidden until a battle starts
    Service().ShowCamera(true);
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(rig.GetTransform().Parent(), layer);
    EXPECT_NE(rig.GetShake(), nullptr);
    EXPECT_NE(rig.GetRotateTransform(), nullptr);
    EXPECT_NE(rig.GetRecoilTransform(), nullptr);

    EXPECT_EQ(std::popcount(Service().GetNormalCullingMask()), 13);
    EXPECT_EQ(std::popcount(Service().GetAimingCullingMask()), 11);
    // Keeps the layers that are in the normal mask but not in the aiming one. With 13 and 11 bits
    // and exactly two left over, the aiming mask adds no layer of its own.
    EXPECT_EQ(Service().GetNormalCullingMask() & ~Service().GetAimingCullingMask(),
              engine::LayerMask({"MainUser", "FightWeaPon"}));
    EXPECT_EQ(camera->cullingMask, Service().GetNormalCullingMask());

    std::vector<int> ids;
    for (const auto& [id, record] : Service().GetSniperSensitivities()) {
        ids.push_back(id);
        EXPECT_FLOAT_EQ(record.configFactor, 0.5f);
        EXPECT_FLOAT_EQ(record.setting, 0.5f);
    }
    // The list is compared in iteration order, so the records must also come out sorted by gun id.
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 9, 11, 12, 13}));
}

TEST_F(CameraTest, AMissingTemplateLeavesNoRigAndEveryRequestIsSafe) {
    // Answers each template request with null, which stands for a template that could not be
    // loaded.
    TemplateSource::Current().Install(
        [](const std::string&, engine::Handle<engine::Object>, TemplateLoaded done) { done(nullptr); });
    auto log = ::testing_support::Listen({std::string(AppNotification::LoadCameraFinish)});
    Service().Init();
    EXPECT_EQ(Service().GetRig(), nullptr);
    // The finish notification must stay out, since whoever waits for it would expect a camera.
    EXPECT_EQ(log->Count(AppNotification::LoadCameraFinish), 0);
    Service().Reset();
    Service().Drag();
    Service().EnterAimView();
    Service().ShowCamera(false);
    EXPECT_FALSE(Service().IsDragging());
    EXPECT_FALSE(Service().FireOnRelease());
}

TEST_F(CameraTest, DragSpeedsFollowTheSensitivities) {
    struct Case {
        const char* scopeFactor;
        float sensitivity;
        float scopeSetting;
        float normal;
        float scope;
    };
    // The normal speed is 21 + 42 x sensitivity: 0 gives 21, 0.5 gives 42 and 1 gives 63. The
    // scope speed puts the scope setting through the same line and multiplies by the gun's factor:
    // with factor 2, setting 0.5 gives 2 x 42 = 84 and setting 1 gives 2 x 63 = 126. The last two
    // rows show that the normal sensitivity has no part in it.
    const Case cases[] = {
        {"0.5", 0.0f, 0.5f, 21.0f, 21.0f},  {"0.5", 0.5f, 0.5f, 42.0f, 21.0f},
        {"0.5", 1.0f, 0.5f, 63.0f, 21.0f},  {"2.0", 1.0f, 0.5f, 63.0f, 84.0f},  // scope factor 2, setting 0.5
        {"2.0", 0.5f, 1.0f, 42.0f, 126.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        // The factor has to be in the tables before LoadRig, which builds the sniper records from
        // them.
        LoadShippedTables(c.scopeFactor);
        BattleCameraRig& rig = LoadRig();
        Service().SetSensitivity(c.sensitivity);
        Service().SetSniperSensitivity(c.scopeSetting);
        rig.ApplyGun(20.0f, 2.0f, 0.6f);  // takes the secondary gun's record
        EXPECT_FLOAT_EQ(rig.GetNormalDragSpeed(), c.normal);
        EXPECT_FLOAT_EQ(rig.GetScopeDragSpeed(), c.scope);

        // The scope formula applies to a sniper gun in the aiming view only.
        sniper = true;
        // A drag of zero turns nothing but still makes the rig choose its current speed.
        rig.Drag({0.0f, 0.0f});
        EXPECT_FLOAT_EQ(rig.GetDragSpeed(), c.normal);
        Service().EnterAimView();
        rig.Drag({0.0f, 0.0f});
        EXPECT_FLOAT_EQ(rig.GetDragSpeed(), c.scope);
        // The next case expects the normal speed first, so the aiming view and the sniper flag are
        // both undone.
        Service().LeaveAimView();
        sniper = false;
    }
}

TEST_F(CameraTest, SensitivityAboveOneIsUsedAsOneButSavedAsGiven) {
    BattleCameraRig& rig = LoadRig();
    Service().SetSensitivity(1.4f);
    EXPECT_FLOAT_EQ(rig.GetDragSensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(Service().GetSensitivity(), 1.0f);
    // Unclamped, 1.4 would give 21 + 42 x 1.4 = 79.8.
    EXPECT_FLOAT_EQ(rig.GetNormalDragSpeed(), 63.0f);
    Service().SetSniperSensitivity(0.8f);  // the equipped secondary, gun 2
    Service().Save();

    SaveDataStore reopened(prefs.Reopen());
    EXPECT_FLOAT_EQ(reopened.GetSensitivity(), 1.4f);
    EXPECT_FLOAT_EQ(reopened.GetScopeSensitivity(2), 0.8f);
    // Gun 5 keeps the default, because only the equipped secondary's record was changed.
    EXPECT_FLOAT_EQ(reopened.GetScopeSensitivity(5), 0.5f);

    // The next load reads them back.
    CameraService::ResetForTests();
    // The reset dropped the wiring made by the fixture, so store, layer and hooks are set by hand
    // before Init reads the file.
    SaveDataStore again(prefs.Store());
    Service().UseSaveStore(&again);
    Service().SetLayerSource([this](int) { return layer; });
    CameraPlayerHooks hooks;
    // The loadout is needed to tell which gun's scope setting is asked for below.
    hooks.loadout = [this] { return loadout.get(); };
    Service().SetPlayerHooks(std::move(hooks));
    Service().Init();
    EXPECT_FLOAT_EQ(Service().GetStoredSensitivity(), 1.4f);
    EXPECT_FLOAT_EQ(Service().GetSniperSensitivity().setting, 0.8f);
}

TEST_F(CameraTest, ASecondaryGunWithoutARecordGetsAFreshDefaultThatIsNotKept) {
    LoadRig();
    Service().SetPlayerHooks({});  // no loadout: no secondary gun
    const SniperSensitivityData record = Service().GetSniperSensitivity();
    EXPECT_FLOAT_EQ(record.setting, 0.5f);
    // The factor is 1 here, while the records from the tables carry 0.5, so this record cannot be
    // one of theirs.
    EXPECT_FLOAT_EQ(record.configFactor, 1.0f);
    Service().SetSniperSensitivity(0.9f);
    // The 0.9 set above must not have reached any of the real guns.
    for (const auto& [id, kept] : Service().GetSniperSensitivities()) EXPECT_FLOAT_EQ(kept.setting, 0.5f);
}

TEST_F(CameraTest, DragsTurnByTheAxisAtEveryTimeScaleExceptZero) {
    struct Case {
        float timeScale;
        bool turns;
    };
    const Case cases[] = {{1.0f, true}, {0.5f, true}, {0.1f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        BattleCameraRig& rig = LoadRig();
        rig.SetFollowTarget(nullptr, 1);
        // Set before the frames are stepped, so that the drag sees a frame that ran at this scale.
        world.Clock().SetTimeScale(c.timeScale);
        Frames(3);
        rig.Drag({2.0f, -1.0f});
        EXPECT_TRUE(rig.IsDragging());  // marked dragging even when nothing turns
        // Speed 42 with the default sensitivity; the step is one unscaled frame in every time scale.
        EXPECT_NEAR(rig.GetYaw(), c.turns ? 2.0f * 42.0f * kStep : 0.0f, 1e-5f);
        EXPECT_NEAR(rig.GetPitch(), c.turns ? 1.0f * 42.0f * kStep : 0.0f, 1e-5f);
        world.Clock().SetTimeScale(1.0f);
    }
}

TEST_F(CameraTest, DragsStayInsideTheLimitsAndADeadPlayerDoesNotTurn) {
    BattleCameraRig& rig = LoadRig();
    rig.SetFollowTarget(nullptr, 1);
    Frame();
    // Asks for 1000 x 42 / 60 = 700 degrees on both axes, far past the limits. Since the pitch
    // sign is flipped, a positive drag ends at the lower pitch limit but at the upper yaw limit.
    rig.Drag({1000.0f, 1000.0f});
    EXPECT_FLOAT_EQ(rig.GetYaw(), rig.params.yawLimits.y);
    EXPECT_FLOAT_EQ(rig.GetPitch(), rig.params.pitchLimits.y);  // the second (lower) pitch limit
    rig.Drag({-5000.0f, -5000.0f});
    EXPECT_FLOAT_EQ(rig.GetYaw(), rig.params.yawLimits.x);
    EXPECT_FLOAT_EQ(rig.GetPitch(), rig.params.pitchLimits.x);  // the first (upper) pitch limit

    dead = true;
    // Moves the view off the limits, where a further drag could be hidden by the clamp.
    rig.SetYawPitch(0.0f, 0.0f);
    rig.Drag({10.0f, 10.0f});
    EXPECT_TRUE(rig.IsDragging());
    EXPECT_FLOAT_EQ(rig.GetYaw(), 0.0f);
}

TEST(CameraInput, AFullWidthSwipeIsFiftyFourUnitsOnEveryScreen) {
    for (const int width : {540, 1080, 1440}) {
        SCOPED_TRACE(width);
        // The axis depends on the share of the screen crossed, not on pixels: one pixel counts 0.1
        // at width 540 and 0.05 at width 1080.
        const glm::vec2 axis = PointerAxis({static_cast<float>(width), 0.0f}, width);
        EXPECT_FLOAT_EQ(axis.x, 54.0f);
        // About 38 degrees at 60 fps with the default drag speed of 42.
        EXPECT_NEAR(axis.x * 42.0f / 60.0f, 38.0f, 0.5f);
    }
    // A screen width of zero gives no movement instead of a division by zero.
    EXPECT_EQ(PointerAxis({100.0f, 100.0f}, 0), glm::vec2(0.0f));
}

TEST_F(CameraTest, TheSniperScopeJumpsToFiftyAndReachesTheLensAtThreeQuartersOfTheZoomTime) {
    BattleCameraRig& rig = LoadRig();
    rig.SetFollowTarget(nullptr, 1);
    sniper = true;
    rig.ApplyGun(20.0f, 2.0f, 0.6f);
    Service().EnterAimView();
    engine::Camera& camera = *rig.GetMainCamera();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(rig.GetFieldOfViewTarget(), 20.0f);
    const float zoomTime = rig.GetZoomTime();
    EXPECT_NEAR(zoomTime, 0.333f, 1e-6f);  // the stand-up factor of gun 1 is 1
    const float targetPitch = rig.GetTargetPitch();
    // The target is minus the difference of the two tangents, about -(1.732 - 0.364) = -1.368.
    EXPECT_NEAR(targetPitch, -(BattleCameraRig::TanDegrees(60.0f) - BattleCameraRig::TanDegrees(20.0f)),
                1e-5f);

    // (60 - 20) / zoom time degrees per second: 30 degrees take 0.75 of the zoom time, 14.985 frames.
    const float perFrame = 40.0f / zoomTime * kStep;
    for (int frame = 1; frame <= 14; ++frame) {
        Frame();
        EXPECT_NEAR(camera.fieldOfView, 50.0f - perFrame * static_cast<float>(frame), 1e-3f) << frame;
    }
    // Each frame takes about 2.002 degrees, so after 14 frames some 21.97 are left. The next full
    // step would end at 19.97, and the view has to stop at exactly 20.
    EXPECT_GT(camera.fieldOfView, 20.0f);
    Frame();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 20.0f);
    EXPECT_FLOAT_EQ(rig.GetPitch(), targetPitch);  // exactly, not approached
    Frame();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 20.0f);

    // Releasing while zoomed raises the aim by the zoom pitch offset.
    rig.BeginDrag();
    rig.EndDrag();
    EXPECT_NEAR(rig.GetPitch(), targetPitch + rig.GetZoomPitchOffset(), 1e-5f);
    // At the maximum field of view a release changes nothing.
    Service().LeaveAimView();
    // No frame runs after leaving the aiming view, so the field of view is put at its maximum by
    // hand.
    rig.SetFieldOfView(60.0f, true);
    rig.SetYawPitch(0.0f, -3.0f);
    rig.EndDrag();
    EXPECT_FLOAT_EQ(rig.GetPitch(), -3.0f);
}

TEST_F(CameraTest, TheAimingMaskWaitsForTheShoulderExceptForSnipers) {
    BattleCameraRig& rig = LoadRig();
    engine::Camera& camera = *rig.GetMainCamera();
    Service().EnterAimView();
    EXPECT_TRUE(Service().IsAiming());
    // The two checks bracket the delay: nothing has changed after 13 frames, and mask and hands
    // have both changed by frame 15.
    Frames(13);  // 0.217 s
    EXPECT_EQ(camera.cullingMask, Service().GetNormalCullingMask());
    EXPECT_FALSE(handsVisible);
    Frames(2);  // 0.25 s
    EXPECT_EQ(camera.cullingMask, Service().GetAimingCullingMask());
    EXPECT_TRUE(handsVisible);

    // Leaving cancels a pending change.
    Service().LeaveAimView();
    EXPECT_FALSE(handsVisible);
    Service().EnterAimView();
    // Five frames are about 0.083 s, so the mask change is still waiting when the death view
    // begins.
    Frames(5);
    Service().ShowDeathView();
    // Another 0.33 s is longer than the delay, so a change that was not cancelled would show by
    // now.
    Frames(20);
    EXPECT_EQ(camera.cullingMask, Service().GetNormalCullingMask());
    EXPECT_FALSE(Service().IsAiming());
    EXPECT_FLOAT_EQ(rig.GetPitch(), 15.0f);

    sniper = true;
    Service().EnterAimView();
    // No frame is stepped in between: for a sniper gun the mask changes within the call.
    EXPECT_EQ(camera.cullingMask, Service().GetAimingCullingMask());
}

TEST_F(CameraTest, AfterTheBossEntersLeavingTheAimingViewKeepsTheBossOffset) {
    BattleCameraRig& rig = LoadRig();
    // Starts from the scene's present values, so only the two boss fields differ and the turning
    // limits stay as they were.
    SceneCameraParams params = rig.GetSceneParams();
    params.bossPositionTarget = {0.2f, 0.5f, -1.0f};
    params.bossPitchTarget = -12.5f;
    Service().ApplySceneCameraParams(params);
    engine::GameObject& player = engine::GameObject::Create("Player");
    Service().SetFollowTarget(&player.GetTransform(), 1);
    Service().EnterAimView();
    rig.SetYawPitch(20.0f, 0.0f);
    Service().ApplyBossOffset();
    // One frame more than the 60 of a full second, so rounding in the summed time cannot leave the
    // tween unfinished.
    Frames(61);  // the pitch tween of 1 s ends with LeaveAimView
    EXPECT_EQ(rig.GetState(), RigState::Idle);
    EXPECT_NEAR(rig.GetPitch(), -12.5f, 1e-4f);
    const glm::vec3 base = rig.baseOffset;
    const float d = rig.GetDirection();
    // The direction mirrors only the sideways part, boss offset included; height and depth are the
    // same on both sides.
    const glm::vec3 want{(base.x + 0.2f) * d, base.y + 0.5f, base.z - 1.0f};
    EXPECT_NEAR(glm::distance(rig.GetOffsetTarget(), want), 0.0f, 1e-5f);
    Frames(120);  // the yaw tween takes |20| / 10 = 2 s
    EXPECT_NEAR(rig.GetYaw(), 0.0f, 1e-4f);

    Service().Reset();
    // After a reset the target is the plain base offset again, without the boss part.
    EXPECT_EQ(rig.GetOffsetTarget(), rig.baseOffset);
    EXPECT_FLOAT_EQ(rig.GetMainCamera()->fieldOfView, 60.0f);
}

TEST_F(CameraTest, TheRigFollowsThePlayerAndTheAimProbeRunsEveryFifthOfASecondUntilADrag) {
    BattleCameraRig& rig = LoadRig();
    int probes = 0;
    CameraPlayerHooks hooks;
    hooks.hasEnemyInSights = [this] { return onEnemy; };
    hooks.updateAimRay = [&probes] { ++probes; };
    // This replaces the whole set of hooks, so the fixture's other flags have no effect in this
    // test.
    Service().SetPlayerHooks(std::move(hooks));
    GlobalState::GameState = std::string(AppNotification::GameStart);
    auto log = ::testing_support::Listen({"BATTLE_VIEW_Kestrune__AIMCOLOR"});
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.GetTransform().SetPosition({3.0f, 0.0f, 5.0f});
    Service().SetFollowTarget(&player.GetTransform(), -1);
    Frames(60);
    // The first probe comes at once, and the one due at 1.0 s is not reached within these 60
    // frames.
    EXPECT_EQ(probes, 5);  // at 0, 0.2, 0.4, 0.6 and 0.8 s
    rig.BeginDrag();
    Frames(10);
    // While dragging there is one probe per frame, so ten frames bring the count from 5 to 15.
    EXPECT_EQ(probes, 15);
    EXPECT_EQ(log->Count("BATTLE_VIEW_Kestrune__AIMCOLOR"), 1);  // the press
    onEnemy = true;
    Frame();
    EXPECT_EQ(log->Count("BATTLE_VIEW_Kestrune__AIMCOLOR"), 2);  // sent on a change only
    // The enemy stays in the sights for five more frames, and the unchanged state must not be sent
    // again.
    Frames(5);
    EXPECT_EQ(log->Count("BATTLE_VIEW_Kestrune__AIMCOLOR"), 2);

    // Behind the player, one unit up, offset to the left side.
    const glm::vec3 at = rig.GetTransform().Position();
    EXPECT_LT(at.y, 1.0f + 0.3f + 0.01f);
    EXPECT_GT(at.y, 1.0f);
    EXPECT_LT(at.z, 5.0f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(CameraTest, TheInstallerWiresTheLoadingStepAndTheSceneValues) {
    InstallBattleCamera();
    // Checked first, because calling an empty step would throw instead of reporting a failed test.
    ASSERT_TRUE(LoadingCommand::Steps().cameraInit);
    LoadingCommand::Steps().cameraInit();  // what LoadCamera runs
    BattleCameraRig* rig = Service().GetRig();
    ASSERT_NE(rig, nullptr);
    SceneCameraParams params;
    params.yawLimits = {-20.0f, 30.0f};
    params.bossPositionTarget = {0.0f, 0.4f, 0.0f};
    // Goes through the scene service's hook rather than the camera service, so the installer's
    // connection itself is tested.
    SceneService::Instance().Hooks().applySceneCameraParams(params);
    EXPECT_EQ(rig->GetSceneParams(), params);
    // The save step sits before the daily missions and writes the sensitivities.
    const std::vector<std::string> order = GameDataService::SaveOrder();
    const auto camera = std::find(order.begin(), order.end(), "CameraService");
    ASSERT_NE(camera, order.end());
    EXPECT_LT(camera, std::find(order.begin(), order.end(), "DailyMissionService"));
    Service().SetSensitivity(0.9f);
    // Runs the installed hook by name; the value arrives in saveData because the fixture gave that
    // store to the camera service.
    GameDataService::Instance().RunSaveHook("CameraService");
    EXPECT_FLOAT_EQ(saveData.GetSensitivity(), 0.9f);
    // These hooks sit in services that the fixture's destructor does not reset, so they are
    // removed here before other tests can run into them.
    LoadingCommand::ResetSteps();
    SceneService::Instance().Hooks().applySceneCameraParams = nullptr;
    GameDataService::Instance().SetSaveHook("CameraService", nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(CameraTest, ThePivotTurnFactorIsClampedSoSlowFramesLandOnTheAimWithoutOvershoot) {
    struct Case {
        float step;
        float timeScale;
        bool reaches;  // 0.35 x step x 60 (the scale cancels out) is 1 or more
    };
    // The factor is 0.35 x 60 x step: 0.35 for a normal frame, 1.05 for 0.05 s and 2.1 for 0.1 s.
    // Without the clamp, 2.1 would carry the pivot past the aim to more than twice the turn
    // needed. The row with a time scale of 0.25 shows that slow motion does not weaken the turn.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, false}, {0.1f, 1.0f, true}, {0.1f, 0.25f, true}, {0.05f, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        BattleCameraRig& rig = LoadRig();
        rig.SetFollowTarget(nullptr, 1);
        world.Clock().SetTimeScale(c.timeScale);
        rig.SetYawPitch(30.0f, 10.0f);
        Frame(c.step);
        // The yaw is read from y and the pitch from x, in the same order as the 30 and 10 set
        // above.
        const glm::vec3 angles = rig.GetRotateTransform()->LocalEulerAngles();
        if (c.reaches) {
            EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
            EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
        } else {
            // A normal frame must move the pivot visibly but stop short of the aim; the exact
            // share is left open.
            EXPECT_GT(angles.y, 1.0f);
            EXPECT_LT(angles.y, 30.0f);
        }
        world.Clock().SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace game::testing
