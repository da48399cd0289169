// The player service and the camera service joined by the link installer: the player's camera calls reach
// the camera service and its rig, and the camera's questions are answered by the player service.
#include <gtest/gtest.h>

#include "battle/player/camera/kill_cam.h"
#include "battle/player/camera/player_camera_link.h"
#include "battle/player/data/player_data.h"
#include "battle/player/service/player_service.h"
#include "core/app/game_data_service.h"
#include "tests/battle/player/camera/camera_fixture.h"

namespace game::testing {
namespace {

// Puts a loaded player service beside the camera service of the base fixture and links the two, so
// the tests can call one side's hooks and read the result on the other.
class PlayerCameraLinkTest : public CameraTest {
protected:
    PlayerCameraLinkTest() {
        // The service is a shared instance, so state left by an earlier test is dropped before new
        // data goes in.
        PlayerService::ResetForTests();
        auto data = std::make_unique<PlayerData>();
        auto playerLoadout = std::make_unique<WeaponLoadoutData>();
        data->Init(ConfigLoader::Instance(), prefs.Store());
        playerLoadout->Init(ConfigLoader::Instance(), prefs.Store(), saveData);
        // Both records are initialised before they are handed over. The moves leave the local
        // pointers empty, so later access goes through the service.
        PlayerService::Instance().AdoptData(std::move(data), std::move(playerLoadout));
        tokens = InstallPlayerCameraLink();
    }
    ~PlayerCameraLinkTest() override {
        // The link comes off while the player service still has its data. Left to member
        // destruction, the tokens would go after the reset below.
        tokens.clear();
        PlayerService::ResetForTests();
    }
    static PlayerService& Player() { return PlayerService::Instance(); }

    // The link lasts as long as these are held; clearing them puts the neutral hooks back.
    std::vector<std::shared_ptr<void>> tokens;
};

TEST_F(PlayerCameraLinkTest, ThePlayersCameraCallsReachTheCameraServiceAndItsRig) {
    BattleCameraRig& rig = LoadRig();
    PlayerCameraHooks& hooks = Player().Camera();
    ASSERT_NE(Service().GetMainCamera(), nullptr);
    EXPECT_EQ(hooks.cameraParent(), &Service().GetMainCamera()->GetTransform());

    engine::Transform& body = engine::GameObject::Create("Body").GetTransform();
    hooks.setFollowTarget(body, 1);
    EXPECT_EQ(rig.GetSide(), 1);
    hooks.startMove(-1);
    EXPECT_EQ(rig.GetSide(), -1);

    EXPECT_FALSE(hooks.isInAimView());
    hooks.enterAimView();
    EXPECT_TRUE(Service().IsAiming());
    EXPECT_TRUE(hooks.isInAimView());
    hooks.leaveAimView();
    EXPECT_FALSE(Service().IsAiming());

    hooks.pointerDown();
    // Whether a press alone counts as a drag is left to the camera service; the hook just has to
    // agree with it. After the release the answer must be false.
    EXPECT_EQ(hooks.isDragging(), Service().IsDragging());
    hooks.pointerUp();
    EXPECT_FALSE(hooks.isDragging());

    const glm::vec3 forward = hooks.forward();
    EXPECT_NEAR(glm::length(forward), 1.0f, 1e-4f);
    EXPECT_EQ(forward, Service().GetMainCamera()->GetTransform().Forward());
}

TEST_F(PlayerCameraLinkTest, TheFinalKillRidesTheKillCamBulletAndLandsOnArrival) {
    LoadRig();
    engine::GameObject& gun = engine::GameObject::Create("KillGun");
    KillCam& killCam = gun.AddComponent<KillCam>();
    engine::GameObject& bullet = engine::GameObject::Create("Bullet", &gun.GetTransform());
    engine::GameObject& follow = engine::GameObject::Create("Follow", &bullet.GetTransform());
    killCam.bullet = &bullet.GetTransform();
    killCam.bulletFollowPoint = &follow.GetTransform();
    killCam.cameraMount = &engine::GameObject::Create("Mount", &gun.GetTransform()).GetTransform();
    killCam.killCamera =
        &engine::GameObject::Create("KillCamera", &gun.GetTransform()).AddComponent<engine::Camera>();
    engine::Transform& head = engine::GameObject::Create("Head").GetTransform();
    head.SetPosition({0.0f, 0.0f, 5.756f});
    int parked = 0;
    // Counts the calls made when the kill-cam starts. The count is checked straight after the play
    // call, before any frame has run.
    Player().GetEnemyHooks().parkAllHitBlood = [&parked] { ++parked; };

    int landed = 0;
    ASSERT_TRUE(Player().Camera().playKillCam(gun, head, [&landed] { ++landed; }));
    EXPECT_EQ(parked, 1);
    EXPECT_FALSE(Service().GetMainCamera()->GetGameObject().ActiveSelf())
        << "the battle camera hides for the flight";
    // The gun animation's 3.75 s and the 1.2 s flight, on unscaled time while the time scale is 0.
    for (int i = 0; i < 290; ++i) Frame();
    // Arrival is due at 3.75 + 1.2 = 4.95 s, which is 297 frames at 60 a second. So 290 frames
    // must fall short, and the next 20 must reach it.
    EXPECT_EQ(landed, 0);
    for (int i = 0; i < 20 && landed == 0; ++i) Frame();
    EXPECT_EQ(landed, 1);
    // Runs on well past the arrival, to show that the callback does not fire twice and that the
    // battle camera comes back.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Service().GetMainCamera()->GetGameObject().ActiveSelf());

    // A gun without the component cannot play: the caller lands the kill itself.
    engine::GameObject& plain = engine::GameObject::Create("PlainGun");
    // A refused play returns false and must leave the callback uncalled, or a caller that then
    // lands the kill itself would land it twice.
    EXPECT_FALSE(Player().Camera().playKillCam(plain, head, [&landed] { ++landed; }));
    EXPECT_EQ(landed, 1);
}

TEST_F(PlayerCameraLinkTest, TheCameraAsksThePlayerService) {
    const CameraPlayerHooks& hooks = Service().GetPlayerHooks();
    EXPECT_EQ(hooks.loadout(), &Player().Loadout());
    EXPECT_EQ(hooks.isSniperGun(), Player().IsSniperGun());
    EXPECT_FALSE(hooks.isDead());
    // The flag changes after the link was installed, so the hook has to read the live record and
    // not a value taken at install time.
    Player().Data().IsDead = true;
    EXPECT_TRUE(hooks.isDead());
    EXPECT_FALSE(hooks.isExposed());  // no body: not out of cover
    EXPECT_FALSE(hooks.hasEnemyInSights());
    Player().Aim.onEnemy = true;
    EXPECT_TRUE(hooks.hasEnemyInSights());
    // Without a body the scoped shot does not fire, and a release fires nothing.
    EXPECT_FALSE(Service().FireOnRelease());
}

TEST_F(PlayerCameraLinkTest, TheCameraFollowsAReloadedLoadoutAndTheTokensPutTheNeutralHooksBack) {
    // Kept for comparing addresses alone. It is not dereferenced after the reload, which puts
    // another loadout object in place.
    const WeaponLoadoutData* before = &Player().Loadout();
    GameDataService::Instance().RunLoadHook("PlayerService.LoadData");
    ASSERT_TRUE(Player().HasData());
    // The hook must look the loadout up at the time of the call; an address stored at install
    // would still be the old one.
    EXPECT_EQ(Service().GetPlayerHooks().loadout(), &Player().Loadout());
    EXPECT_NE(&Player().Loadout(), before);

    tokens.clear();
    // The two neutral states differ: this hook is empty and has to be tested before a call, while
    // cameraParent can still be called and answers null.
    EXPECT_FALSE(Service().GetPlayerHooks().loadout);
    EXPECT_EQ(Player().Camera().cameraParent(), nullptr);
}

}  // namespace
}  // namespace game::testing
