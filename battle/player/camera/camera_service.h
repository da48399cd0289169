// battle/player/camera/camera_service.h: the battle camera: loads the rig template once, keeps the drag
// sensitivities (one general value, one per sniper gun), switches the main camera's culling between the
// normal and the aiming view, and forwards the player's requests to the rig. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "battle/player/camera/camera_hooks.h"
#include "battle/player/camera/sniper_sensitivity_data.h"
#include "core/framework/singleton.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BattleCameraRig;
class SaveDataStore;
struct GunConfigRow;
struct SceneCameraParams;

class CameraService final : public Singleton<CameraService> {
public:
    static constexpr const char* kTemplatePath = "Assets.Pro_ca_ject.Prefabs.Camera.SheXiangTouMono.prefab";
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr int kSceneLayer = 70;  // the scene layer the rig hangs under
    static constexpr float kMaskDelaySeconds =
        0.23f;  // the aiming mask waits for the camera to reach the shoulder

    // Loading: reads the general sensitivity, starts loading the rig template, leaves the aiming view. The
    // rig's copy arrives with its camera hidden: the game flow shows it when a battle starts.
    void Init();
    // Once the rig is in place: sniper records, sensitivity, culling masks; sends LoadCameraFinish.
    void OnCameraLoaded();
    // Takes a rig that is already in the scene (the template's copy, or a test's), then OnCameraLoaded.
    void AttachRig(BattleCameraRig& rig);
    [[nodiscard]] BattleCameraRig* GetRig() const;
    [[nodiscard]] engine::Camera* GetMainCamera() const;
    // Shows or hides the main camera's object.
    void ShowCamera(bool show);

    // Sensitivities. SetSensitivity keeps the value as given; the rig uses it clamped to [0, 1].
    void SetSensitivity(float value);
    [[nodiscard]] float GetSensitivity() const;  // the rig's (clamped) value
    [[nodiscard]] float GetStoredSensitivity() const { return sensitivity_; }
    // The record of the equipped secondary gun, else a fresh default one (not kept).
    [[nodiscard]] SniperSensitivityData GetSniperSensitivity() const;
    void SetSniperSensitivity(float value);  // only when the secondary gun has a record
    [[nodiscard]] const std::map<int, SniperSensitivityData>& GetSniperSensitivities() const {
        return sniperSensitivities_;
    }
    // Writes the general value and every sniper record.
    void Save();

    // Following and views.
    void SetFollowTarget(engine::Transform* player, int side);
    void StartMove(int side);
    void EnterAimView();
    void SetCullMaskLater(std::uint32_t mask);
    void LeaveAimView();
    void ShowDeathView();
    [[nodiscard]] bool IsAiming() const { return aiming_; }
    [[nodiscard]] std::uint32_t GetNormalCullingMask() const { return normalMask_; }
    [[nodiscard]] std::uint32_t GetAimingCullingMask() const { return aimingMask_; }

    // The gun in hand was built or switched.
    void ApplyGun(const GunConfigRow& gun);

    // The fire pad (through the player service). Drag reads the frame's pointer axis.
    void Drag();
    void PointerDown();
    void PointerUp();
    // Fires the scoped shot on release when the player stands exposed; whether it fired.
    bool FireOnRelease();
    [[nodiscard]] bool IsDragging() const;

    void ShotRecoil();
    void ExplosionShake();
    void HurtShake();
    void Reset();  // back to the menu; safe without a rig
    void ApplyBossOffset();
    // The level scene's carrier values (the scene service's area scan).
    void ApplySceneCameraParams(const SceneCameraParams& params);
    void ApplySceneCameraParams(const BattleCameraRig& carrier);
    // A scripted aim for tutorials; nothing in a battle calls it.
    void ScriptedTutorialAim();

    void SetPlayerHooks(CameraPlayerHooks hooks) { playerHooks_ = std::move(hooks); }
    [[nodiscard]] const CameraPlayerHooks& GetPlayerHooks() const { return playerHooks_; }
    void SetTutorialHooks(CameraTutorialHooks hooks) { tutorialHooks_ = std::move(hooks); }
    // The saved-data store read and written (the process's by default; tests pass their own).
    void UseSaveStore(SaveDataStore* store) { store_ = store; }
    // Where scene layers come from (the panel service's layers by default; tests pass their own).
    void SetLayerSource(std::function<engine::Transform*(int layerId)> source) {
        layerSource_ = std::move(source);
    }

private:
    friend class Singleton<CameraService>;
    CameraService() = default;
    SaveDataStore& Store() const;
    void OnTemplateLoaded(const engine::GameObject& templateRoot);
    void OnTemplateArrived(BattleCameraRig& rig);

    engine::Handle<BattleCameraRig> rig_;
    bool aiming_ = false;
    float sensitivity_ = 0.5f;
    std::map<int, SniperSensitivityData> sniperSensitivities_;
    engine::Handle<engine::Camera> mainCamera_;
    std::uint32_t normalMask_ = 0;
    std::uint32_t aimingMask_ = 0;
    engine::Timer maskTimer_;
    CameraPlayerHooks playerHooks_;
    CameraTutorialHooks tutorialHooks_;
    SaveDataStore* store_ = nullptr;
    std::function<engine::Transform*(int)> layerSource_;
    int loadToken_ = 0;  // a newer Init drops an older template load
};

}  // namespace game
