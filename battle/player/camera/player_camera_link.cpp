/*
 * Fills two hook tables, the player service's camera hooks and the camera service's player hooks,
 * so the two services can call each other at run time. The lambdas capture nothing and fetch the
 * service singletons on each call, so a hook sees whatever camera, data and loadout exist at that
 * moment. Installing connects both directions first, then takes over the player's step in the game
 * data load, and hands back a token whose release undoes the hooks.
 */
#include "battle/player/camera/player_camera_link.h"

#include "battle/flow/install/flow_install.h"
#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/kill_cam.h"
#include "battle/player/service/player_service.h"
#include "battle/player/unit/player_state_kind.h"
#include "core/app/game_data_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

namespace {

CameraService& Cam() {
    return CameraService::Instance();
}
PlayerService& Player() {
    return PlayerService::Instance();
}

// The player's saved state, then the battle skills' hold on its loadout (the load builds a new loadout).
void LoadPlayerData() {
    PlayerService& player = Player();
    player.LoadData();
    // This must follow LoadData: a connection made earlier would stay with the loadout that the
    // load replaces.
    if (player.HasData()) ConnectBattleSkillsToLoadout(player.Loadout(), player.Hooks().playSound);
}

}  // namespace

void ConnectPlayerToCamera() {
    PlayerCameraHooks& hooks = Player().Camera();
    hooks.enterAimView = [] { Cam().EnterAimView(); };
    hooks.leaveAimView = [] { Cam().LeaveAimView(); };
    hooks.startMove = [](int side) { Cam().StartMove(side); };
    hooks.shotRecoil = [] { Cam().ShotRecoil(); };
    // The scope's zoom is the rig's aiming view with the sniper's lens.
    hooks.zoomIn = [] { Cam().EnterAimView(); };
    hooks.zoomOut = [] { Cam().LeaveAimView(); };
    hooks.setHandsShown = [](bool shown) { Player().SetHandsVisible(shown); };
    hooks.isDragging = [] { return Cam().IsDragging(); };
    hooks.viewCentre = [] {
        const engine::Camera* camera = Cam().GetMainCamera();
        // With no main camera the view centre falls back to a fixed point 1.5 above the world
        // origin.
        if (camera == nullptr) return glm::vec3(0.0f, 1.5f, 0.0f);
        // Half the pixel size is the middle of the screen, so a 1920 x 1080 camera asks for pixel
        // (960, 540) at depth 0.
        return camera->ScreenToWorldPoint({0.5f * static_cast<float>(camera->PixelWidth()),
                                           0.5f * static_cast<float>(camera->PixelHeight()), 0.0f});
    };
    hooks.forward = [] {
        const engine::Camera* camera = Cam().GetMainCamera();
        return camera != nullptr ? camera->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    };
    hooks.setFollowTarget = [](engine::Transform& body, int side) { Cam().SetFollowTarget(&body, side); };
    hooks.applyGun = [](const GunConfigRow& gun) { Cam().ApplyGun(gun); };
    // Gives null while there is no main camera, so the caller has to test the result.
    hooks.cameraParent = []() -> engine::Transform* {
        const engine::Camera* camera = Cam().GetMainCamera();
        return camera != nullptr ? &camera->GetTransform() : nullptr;
    };
    hooks.pointerDown = [] { Cam().PointerDown(); };
    hooks.pointerUp = [] { Cam().PointerUp(); };
    hooks.drag = [] { Cam().Drag(); };
    hooks.isInAimView = [] { return Cam().IsAiming(); };
    hooks.fireOnRelease = [] { return Cam().FireOnRelease(); };
    hooks.hurtShake = [] { Cam().HurtShake(); };
    hooks.showDeathView = [] { Cam().ShowDeathView(); };
    hooks.playKillCam = [](engine::GameObject& gun, engine::Transform& target,
                           std::function<void()> onArrive) {
        KillCam* killCam = gun.GetComponent<KillCam>();
        // False tells the caller that no shot started; onArrive is then dropped without being
        // called, so the kill is still to be applied.
        if (killCam == nullptr) return false;
        killCam->Play(target, std::move(onArrive));
        return true;
    };
    KillCam::SetHooks({
        .showBattleCamera = [](bool show) { Cam().ShowCamera(show); },
        .parkAllHitBlood =
            [] {
                // The enemy hook is looked up when the shot needs it, and an empty one is skipped
                // because calling an empty std::function throws.
                if (const auto& park = Player().GetEnemyHooks().parkAllHitBlood) park();
            },
    });
}

void ConnectCameraToPlayer() {
    // HasData is tested before the data is read, so until a load the sniper and death questions
    // answer false and the loadout is null.
    Cam().SetPlayerHooks({
        .isSniperGun = [] { return Player().HasData() && Player().IsSniperGun(); },
        .isDead = [] { return Player().HasData() && Player().Data().GetIsDead(); },
        .isExposed = [] { return IsExposedState(Player().AnimState()); },
        .sniperFire = [] { return Player().SniperFire(); },
        .hasEnemyInSights = [] { return Player().HasEnemyInSights(); },
        .updateAimRay = [] { Player().UpdateAimRay(); },
        .setHandsVisible = [](bool shown) { Player().SetHandsVisible(shown); },
        .loadout = []() -> const WeaponLoadoutData* {
            // Points at the service's current loadout; a load builds a new one, so ask again
            // rather than keep the pointer.
            return Player().HasData() ? &Player().Loadout() : nullptr;
        },
    });
}

std::vector<std::shared_ptr<void>> InstallPlayerCameraLink() {
    ConnectPlayerToCamera();
    ConnectCameraToPlayer();
    GameDataService::Instance().SetLoadHook("PlayerService.LoadData", LoadPlayerData);
    // The load hook covers later loads only; data that is already present gets its connection
    // here.
    if (Player().HasData()) ConnectBattleSkillsToLoadout(Player().Loadout(), Player().Hooks().playSound);
    std::vector<std::shared_ptr<void>> tokens;
    // The pointer is null but the shared_ptr still owns its deleter, which runs once, when the
    // last copy of the token goes.
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        Player().Camera() = PlayerCameraHooks{};
        Cam().SetPlayerHooks({});
        KillCam::SetHooks({});
        GameDataService::Instance().SetLoadHook("PlayerService.LoadData", [] { Player().LoadData(); });
    }));
    return tokens;
}

}  // namespace game
