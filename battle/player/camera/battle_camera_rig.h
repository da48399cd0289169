// battle/player/camera/battle_camera_rig.h: the battle camera rig. On the camera template it follows the
// player from behind one shoulder, turns by the player's drags within limits, moves to the aiming view,
// zooms the sniper scope and kicks on recoil. Level scenes carry one as a holder of their per-scene camera
// values; the area scan copies those values out and destroys the carrier.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "battle/player/camera/rig_state.h"
#include "battle/player/camera/sniper_sensitivity_data.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraShake;
class PlayerCoverPoint;

// The values a level scene sets for its battle camera. Angles in degrees.
struct SceneCameraParams {
    float leftYawOffset = 10.0f;    // added to the yaw on the left side of cover (side <= 0)
    float rightYawOffset = -10.0f;  // added on the right side (side > 0)
    glm::vec3 initialRotation{0.0f};
    glm::vec2 yawLimits{-35.0f, 35.0f};    // minimum, maximum
    glm::vec2 pitchLimits{15.0f, -25.0f};  // maximum first (positive looks down), minimum second
    float bossPitchTarget = -12.5f;
    glm::vec3 bossPositionTarget{0.0f};

    friend bool operator==(const SceneCameraParams&, const SceneCameraParams&) = default;
};

class BattleCameraRig final : public engine::ComponentBase<BattleCameraRig> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleCameraRig"; }

    // Following and views.
    void SetFollowTarget(engine::Transform* target, int side);
    void StartMove(int side);
    void EnterAimView();
    void LeaveAimView();
    void ShowDeathView();
    // Field-of-view target clamped to [minimum, maximum]; apply sets the camera at once.
    void SetFieldOfView(float value, bool apply);
    // Lens field of view (degrees), recoil angle (degrees) and recoil time (seconds) of the gun in hand.
    void ApplyGun(float lensFov, float recoil, float recoilSeconds);

    // Dragging. axis is the frame's raw pointer axis (camera_input.h).
    void BeginDrag();
    void Drag(glm::vec2 axis);
    void EndDrag();
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    void SetDragSensitivity(float value);  // clamped to [0, 1]
    [[nodiscard]] float GetDragSensitivity() const { return sensitivity_; }
    [[nodiscard]] float GetNormalDragSpeed() const;
    [[nodiscard]] float GetScopeDragSpeed() const;
    [[nodiscard]] float GetDragSpeed() const { return dragSpeed_; }

    void ShotRecoil();
    void SoftRecoil();  // a gentler kick; the battle does not use it
    void ExplosionShake();
    void HurtShake();
    void Reset();
    void ApplyBossOffset();
    void ScriptedTutorialAim();
    // Places the rig at the editor cover point as SetFollowTarget would (an authoring aid).
    void ApplyPreviewPosition();

    // Casts the aim ray in a running battle and tells the HUD when the on-enemy result changes.
    void ProbeAim();
    void UpdateFov(float frameSeconds);
    void SendScopeState(bool aiming);
    void SendShotAnimation();
    [[nodiscard]] static float TanDegrees(float degrees);

    // Per-scene values (the carrier's, or those copied into the template's rig).
    [[nodiscard]] const SceneCameraParams& GetSceneParams() const { return params; }
    void SetSceneParams(const SceneCameraParams& values) { params = values; }

    // Read-outs for the service, the HUD and tests.
    [[nodiscard]] RigState GetState() const { return state_; }
    [[nodiscard]] float GetYaw() const { return yaw_; }
    [[nodiscard]] float GetPitch() const { return pitch_; }
    void SetYawPitch(float yaw, float pitch);  // clamped to the limits
    [[nodiscard]] float GetTargetPitch() const { return targetPitch_; }
    [[nodiscard]] float GetZoomPitchOffset() const { return zoomPitchOffset_; }
    [[nodiscard]] float GetZoomTime() const { return zoomTime_; }
    [[nodiscard]] float GetLensFieldOfView() const { return lensFov_; }
    [[nodiscard]] float GetFieldOfViewTarget() const { return fovTarget_; }
    [[nodiscard]] int GetSide() const { return side_; }
    [[nodiscard]] float GetDirection() const { return direction_; }
    [[nodiscard]] glm::vec3 GetOffset() const { return offset_; }
    [[nodiscard]] glm::vec3 GetOffsetTarget() const { return offsetTarget_; }
    [[nodiscard]] glm::vec3 GetRecoilVector() const { return recoilVector_; }
    [[nodiscard]] const SniperSensitivityData& GetSniperSensitivity() const { return sniperSensitivity_; }
    [[nodiscard]] bool IsMoving() const { return moving_; }
    [[nodiscard]] engine::Camera* GetMainCamera() const;  // camera 0; nullptr without one
    [[nodiscard]] CameraShake* GetShake() const;
    [[nodiscard]] engine::Transform* GetRotateTransform() const;
    [[nodiscard]] engine::Transform* GetRecoilTransform() const;

    // Keys: "leftYawOffset", "rightYawOffset", "initialRotation" [x,y,z], "yawLimits" [min,max],
    // "pitchLimits" [max,min], "bossPitchTarget", "bossPositionTarget" [x,y,z]; on the template also
    // "cameras" [paths], "rotateTransform", "recoilTransform", "shake" (paths below the rig's object),
    // "minFieldOfView", "maxFieldOfView". Bad values keep the default.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void Update(const engine::FrameTime& time) override;

    // The per-scene values (yaw offsets, initial rotation, limits, boss targets), in degrees and units.
    SceneCameraParams params;
    // Template values, in degrees and units.
    glm::vec3 baseOffset{-0.5f, 0.3f, -2.0f};
    float touchSpeed = 42.0f;
    float moveSpeed = 8.0f;
    float followSpeed = 8.0f;
    float aimSpeed = 10.0f;
    float minFieldOfView = 10.0f;
    float maxFieldOfView = 60.0f;
    float leftDistance = 0.8f;
    float rightDistance = 0.8f;
    glm::vec3 leftAimOffset{-0.67f, 0.45f, -2.0f};
    glm::vec3 rightAimOffset{-0.67f, 0.45f, -2.0f};
    float rotateSpeed = 0.35f;
    glm::vec3 deathOffset{0.0f, 0.3f, -6.0f};
    std::vector<engine::Handle<engine::Camera>> cameras;  // element 0 is the battle camera
    engine::Handle<engine::Transform> rotateTransform;    // turned by yaw and pitch
    engine::Handle<engine::Transform> recoilTransform;    // kicked by recoil
    engine::Handle<CameraShake> shake;                    // on camera 0; found there when not set
    engine::Handle<PlayerCoverPoint> editorCoverPoint;

private:
    [[nodiscard]] bool IsSniper() const;
    [[nodiscard]] glm::vec3 IdleOffsetTarget() const;
    [[nodiscard]] float SideYaw() const;
    void ClampPitch();
    void ClampYaw();
    void TurnRecoil(float seconds, glm::vec3 to, engine::Ease ease, std::function<void()> then);

    glm::vec3 targetPosition_{0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float sensitivity_ = 0.5f;
    SniperSensitivityData sniperSensitivity_;
    float dragSpeed_ = 84.0f;
    float currentSpeed_ = 0.0f;
    glm::vec3 offset_{0.0f};
    glm::vec3 offsetTarget_{0.0f};
    float direction_ = 0.8f;
    int side_ = 1;
    float fovTarget_ = 60.0f;
    bool moving_ = false;
    float lensFov_ = 60.0f;
    glm::vec3 recoilVector_{1.0f, 1.0f, 1.0f};
    float recoilTime_ = 0.04f;
    float zoomTime_ = 0.333f;
    bool dragging_ = false;
    float sideTurnSpeed_ = 1.0f;
    bool lastOnEnemy_ = false;
    float probeCountdown_ = 0.0f;
    float zoomPitchOffset_ = 0.0f;
    float bossPitchOffset_ = 0.0f;
    glm::vec3 bossPositionOffset_{0.0f};
    RigState state_ = RigState::Idle;
    float targetPitch_ = 0.0f;
    engine::Handle<engine::Transform> followed_;
    float smoothStep_ = 0.0f;  // the smoothed frame step in unscaled seconds; 0 before the first frame
    engine::Tween recoilTween_;
    engine::Tween bossPitchTween_;
    engine::Tween bossYawTween_;
};

}  // namespace game
