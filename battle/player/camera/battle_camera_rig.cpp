/*
 * Keeps the battle camera behind the player by easing an offset, a set of aim angles and a field
 * of view toward targets. Calls such as StartMove, EnterAimView, LeaveAimView and ShowDeathView
 * mostly set those targets, and Update moves the transforms and the lens toward them every frame.
 * Drags change the yaw and pitch directly, using the smoothed frame step that Update last stored.
 * ApplyGun has to come before EnterAimView for a gun's lens and pitch shift to take part in the
 * zoom. Questions about the player go out through the hooks of CameraService, and results reach
 * the HUD as notifications.
 */
#include "battle/player/camera/battle_camera_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/player/camera/camera_notifications.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/camera_shake.h"
#include "battle/player/camera/rig_math.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "battle/player/player_markers.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kProbeInterval = 0.2f;
constexpr float kMoveArrivedDistance = 0.05f;
// With a smoothed step of 0.016 s, a single 0.032 s frame raises it only to 0.016 + 0.016 * 0.2 =
// 0.0192 s, so one slow frame does not make the aim jump.
constexpr float kSmoothing = 0.2f;  // weight of the newest frame step in the smoothed step
constexpr float kZoomSecondsPerStandUp = 0.333f;

// Fetched from the service at each use instead of being kept, so the rig follows hooks that are
// set or changed later.
const CameraPlayerHooks& Player() {
    return CameraService::Instance().GetPlayerHooks();
}

// An unset hook counts as "no": without hooks the rig sees no sniper, no enemy in sight and a
// living player.
bool AskBool(const std::function<bool()>& hook) {
    return hook && hook();
}

// Drops the message when there is no Facade, so the rig also runs without the notification system.
void Send(std::string_view name, BodyValue body) {
    if (Facade::HasInstance()) Facade::Instance().SendNotification(name, std::move(body));
}

// Takes the limits in either order. std::clamp requires low <= high, and scene data may store the
// maximum first.
float ClampBetween(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

void ReadNumber(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("BattleCameraRig.") + key + " is not a number; keeping the default");
    }
}

template <int N>
void ReadVector(const nlohmann::json& props, const char* key, glm::vec<N, float>& out,
                const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    // Filled separately and copied to out only when the whole array is good, so [1, "a", 3] leaves
    // the default untouched and not half overwritten. The length must be exactly N.
    glm::vec<N, float> v(0.0f);
    bool ok = it->is_array() && it->size() == N;
    for (int i = 0; ok && i < N; ++i) {
        ok = (*it)[static_cast<std::size_t>(i)].is_number();
        if (ok) v[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
    }
    if (ok) {
        out = v;
    } else {
        ctx.Warn(std::string("BattleCameraRig.") + key + " is not an array of " + std::to_string(N) +
                 " numbers; keeping the default");
    }
}

template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    // An absent key leaves the handle as it was and gives no warning, because level scenes need
    // not name the template's references.
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("BattleCameraRig.") + key + " is not a path; left unset");
        return;
    }
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

}  // namespace

void BattleCameraRig::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadNumber(props, "leftYawOffset", params.leftYawOffset, ctx);
    ReadNumber(props, "rightYawOffset", params.rightYawOffset, ctx);
    ReadVector<3>(props, "initialRotation", params.initialRotation, ctx);
    ReadVector<2>(props, "yawLimits", params.yawLimits, ctx);
    ReadVector<2>(props, "pitchLimits", params.pitchLimits, ctx);
    ReadNumber(props, "bossPitchTarget", params.bossPitchTarget, ctx);
    ReadVector<3>(props, "bossPositionTarget", params.bossPositionTarget, ctx);
    ReadNumber(props, "minFieldOfView", minFieldOfView, ctx);
    ReadNumber(props, "maxFieldOfView", maxFieldOfView, ctx);
    if (const auto it = props.find("cameras"); it != props.end()) {
        // The key replaces the list even when its value turns out bad; only an absent key keeps
        // the cameras already there.
        cameras.clear();
        if (it->is_array()) {
            for (const nlohmann::json& path : *it) {
                if (!path.is_string()) {
                    ctx.Warn("BattleCameraRig.cameras holds a value that is not a path; skipped");
                    continue;
                }
                // A path that resolves to nothing adds no element, so the next camera moves up.
                // Element 0 is the battle camera, so the order of the paths matters.
                if (engine::Camera* camera = ctx.ResolveComponent<engine::Camera>(path.get<std::string>()))
                    cameras.emplace_back(camera);
            }
        } else {
            ctx.Warn("BattleCameraRig.cameras is not an array of paths; no cameras");
        }
    }
    ReadRef(props, "rotateTransform", rotateTransform, ctx);
    ReadRef(props, "recoilTransform", recoilTransform, ctx);
    ReadRef(props, "shake", shake, ctx);
}

// A cloned rig must point at the objects of its own copy, not at those of the source. A new public
// handle to something inside the template has to be added here too.
void BattleCameraRig::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<engine::Camera>& camera : cameras) map.Remap(camera);
    map.Remap(rotateTransform);
    map.Remap(recoilTransform);
    map.Remap(shake);
    map.Remap(editorCoverPoint);
}

void BattleCameraRig::Awake() {
    // Both the offset and its target are set, so there is nothing to ease at the start. With the
    // default direction of 0.8 the x part is -0.5 * 0.8 = -0.4.
    offset_ = offsetTarget_ = glm::vec3(baseOffset.x * direction_, baseOffset.y, baseOffset.z);
    fovTarget_ = maxFieldOfView;
    if (shake.IsEmpty()) {
        if (engine::Camera* camera = GetMainCamera())
            shake = camera->GetGameObject().GetComponent<CameraShake>();
    }
}

engine::Camera* BattleCameraRig::GetMainCamera() const {
    return cameras.empty() ? nullptr : cameras.front().Get();
}

CameraShake* BattleCameraRig::GetShake() const {
    return shake.Get();
}

engine::Transform* BattleCameraRig::GetRotateTransform() const {
    return rotateTransform.Get();
}

engine::Transform* BattleCameraRig::GetRecoilTransform() const {
    return recoilTransform.Get();
}

bool BattleCameraRig::IsSniper() const {
    return AskBool(Player().isSniperGun);
}

float BattleCameraRig::SideYaw() const {
    return side_ <= 0 ? params.leftYawOffset : params.rightYawOffset;
}

// The resting place behind the shoulder. Only x is multiplied by the direction, which mirrors it
// between the two sides of cover: 0.8 gives -0.4 and -0.8 gives 0.4. The boss shift is added
// before the mirroring and is zero until ApplyBossOffset.
glm::vec3 BattleCameraRig::IdleOffsetTarget() const {
    const glm::vec3& b = bossPositionOffset_;
    return {(baseOffset.x + b.x) * direction_, baseOffset.y + b.y, baseOffset.z + b.z};
}

void BattleCameraRig::ClampPitch() {
    // Stored maximum first: the second limit is the lowest the pitch may go.
    pitch_ = std::clamp(pitch_, std::min(params.pitchLimits.y, params.pitchLimits.x),
                        std::max(params.pitchLimits.x, params.pitchLimits.y));
}

void BattleCameraRig::ClampYaw() {
    yaw_ = ClampBetween(yaw_, params.yawLimits.x, params.yawLimits.y);
}

void BattleCameraRig::SetYawPitch(float yaw, float pitch) {
    yaw_ = yaw;
    pitch_ = pitch;
    ClampYaw();
    ClampPitch();
}

void BattleCameraRig::SetDragSensitivity(float value) {
    sensitivity_ = std::clamp(value, 0.0f, 1.0f);
}

// The sensitivity runs the speed from half to one and a half times touchSpeed: with 42 that is 21
// at 0, 42 at 0.5 and 63 at 1.
float BattleCameraRig::GetNormalDragSpeed() const {
    return 0.5f * touchSpeed + touchSpeed * sensitivity_;
}

// The same curve on a base scaled by the gun's factor. With touchSpeed 42, a factor of 0.5 and a
// setting of 0.5, the base is 21 and the result 10.5 + 10.5 = 21.
float BattleCameraRig::GetScopeDragSpeed() const {
    const float b = touchSpeed * sniperSensitivity_.configFactor;
    return 0.5f * b + b * sniperSensitivity_.setting;
}

float BattleCameraRig::TanDegrees(float degrees) {
    return std::tan(degrees * std::numbers::pi_v<float> / 180.0f);
}

// Places the rig at once, without easing. A null target still resets the angles, side, offset and
// field of view, but moves nothing and ends the following, so Update then skips its follow step
// and the overlays in it.
void BattleCameraRig::SetFollowTarget(engine::Transform* target, int side) {
    yaw_ = 0.0f;
    pitch_ = 0.0f;
    side_ = side;
    direction_ = (side < 1 ? leftDistance : rightDistance) * static_cast<float>(side);
    // With the defaults this is 10 + 10 = 20, the whole angle between the two side yaws. Update
    // multiplies it by the frame time when it turns the rig to its side.
    sideTurnSpeed_ = std::abs(params.leftYawOffset) + std::abs(params.rightYawOffset);
    offset_ = offsetTarget_ = glm::vec3(baseOffset.x * direction_, baseOffset.y, baseOffset.z);
    SetFieldOfView(maxFieldOfView, true);
    sniperSensitivity_ = CameraService::Instance().GetSniperSensitivity();
    if (target != nullptr) {
        // The target's facing replaces the scene's initial yaw here, and Update goes on using this
        // stored value; a later SetSceneParams would overwrite it.
        params.initialRotation.y = target->LocalEulerAngles().y;
        engine::Transform& self = GetTransform();
        self.SetLocalRotation(engine::QuatFromEuler(
            {params.initialRotation.x, SideYaw() + params.initialRotation.y, params.initialRotation.z}));
        targetPosition_ = target->Position();
        // Read after the rig's own rotation is set: the pivot lies below the rig, so its world
        // rotation includes that turn, and the offset would otherwise be laid out along the old
        // facing.
        const glm::quat turn = rotateTransform ? rotateTransform->Rotation() : self.Rotation();
        self.SetPosition(targetPosition_ + turn * offset_);
    }
    followed_ = target;
}

// Begins a change of cover. Nothing moves here: Update slides the offset target, turns the rig to
// the new side and eases the pivot to the reset angles. On arrival only moving_ is cleared; the
// state stays Moving until another call changes it.
void BattleCameraRig::StartMove(int side) {
    state_ = RigState::Moving;
    yaw_ = 0.0f;
    side_ = side;
    pitch_ = bossPitchOffset_;
    direction_ = (side < 1 ? leftDistance : rightDistance) * static_cast<float>(side);
    currentSpeed_ = moveSpeed;
    moving_ = true;
}

// Moves the camera to the aiming offset for any gun; the steps after the sniper check set up the
// scope zoom that UpdateFov then runs.
void BattleCameraRig::EnterAimView() {
    state_ = RigState::Aim;
    currentSpeed_ = aimSpeed;
    const glm::vec3& a = direction_ > 0.0f ? rightAimOffset : leftAimOffset;
    const glm::vec3& b = bossPositionOffset_;
    // The base offset contributes only its height here. With the defaults and direction 0.8 the
    // target is (0.8 * -0.67, 0.45 + 0.3, -2) = (-0.536, 0.75, -2).
    offsetTarget_ = {direction_ * (a.x + b.x), a.y + baseOffset.y + b.y, a.z + b.z};
    SendScopeState(true);
    if (!IsSniper()) return;
    sniperSensitivity_ = CameraService::Instance().GetSniperSensitivity();
    float standUpFactor = 1.0f;
    const CameraPlayerHooks& player = Player();
    // Without a loadout the factor stays 1 and the zoom time is 0.333 s.
    if (const WeaponLoadoutData* loadout = player.loadout ? player.loadout() : nullptr)
        standUpFactor = static_cast<float>(loadout->GetCurrentGunConfig().StandUpTimeFactor);
    zoomTime_ = standUpFactor * kZoomSecondsPerStandUp;
    fovTarget_ = std::max(minFieldOfView, std::min(lensFov_, maxFieldOfView));
    // The zoom starts part of the way in. With a maximum of 60 and a lens of 20 the camera jumps
    // to 60 - (30 - 20) = 50, and UpdateFov covers the remaining 30 degrees.
    if (engine::Camera* camera = GetMainCamera())
        camera->fieldOfView = maxFieldOfView - (maxFieldOfView * 0.5f - lensFov_);
    // Negative pitch looks up, so the view rises by the gun's offset while zooming. The value is
    // not clamped here; UpdateFov clamps the pitch after each step toward it.
    targetPitch_ = pitch_ - zoomPitchOffset_;
}

// Returns to the shoulder view and also ends the boss turn of ApplyBossOffset. The speed set by
// EnterAimView stays in force, so the way back runs at aimSpeed.
void BattleCameraRig::LeaveAimView() {
    state_ = RigState::Idle;
    offsetTarget_ = IdleOffsetTarget();
    fovTarget_ = std::max(minFieldOfView, maxFieldOfView);
    SendScopeState(false);
}

// The lens and pitch change at once, while the offset is only a target and the camera draws back
// over the next frames. The state stays as it was, and the offset is not mirrored by side.
void BattleCameraRig::ShowDeathView() {
    pitch_ = 15.0f;
    fovTarget_ = maxFieldOfView;
    if (engine::Camera* camera = GetMainCamera()) camera->fieldOfView = maxFieldOfView;
    offsetTarget_ = deathOffset;
}

void BattleCameraRig::SetFieldOfView(float value, bool apply) {
    fovTarget_ = std::max(minFieldOfView, std::min(value, maxFieldOfView));
    if (!apply) return;
    if (engine::Camera* camera = GetMainCamera()) camera->fieldOfView = fovTarget_;
}

void BattleCameraRig::ApplyGun(float lensFov, float recoil, float recoilSeconds) {
    lensFov_ = lensFov;
    // With a maximum of 60 and a lens of 20 this is 1.732 - 0.364 = 1.368, which EnterAimView and
    // EndDrag apply to the pitch in degrees.
    zoomPitchOffset_ = TanDegrees(maxFieldOfView) - TanDegrees(lensFov);
    recoilTime_ = recoilSeconds;
    recoilVector_ = {recoil, 0.0f, 0.0f};
    sniperSensitivity_ = CameraService::Instance().GetSniperSensitivity();
}

void BattleCameraRig::BeginDrag() {
    dragging_ = true;
    // Sent without a comparison, because ProbeAim reports changes only and the HUD needs the
    // current colour when a drag begins.
    Send(CameraNotification::BattleHudAimColor, AskBool(Player().hasEnemyInSights));
}

void BattleCameraRig::Drag(glm::vec2 axis) {
    dragging_ = true;
    if (AskBool(Player().isDead)) return;
    // The scope speed needs both the sniper and the aiming state; a sniper outside the aim view
    // turns at the normal speed.
    dragSpeed_ = IsSniper() && state_ == RigState::Aim ? GetScopeDragSpeed() : GetNormalDragSpeed();
    // The clock's scale as it stands: a kill-cam that froze time this frame already stops the turn.
    engine::World* world = engine::World::Current();
    const float timeScale = world != nullptr ? world->Clock().TimeScale() : 1.0f;
    if (timeScale == 0.0f) return;
    // The smoothed step is kept unscaled; the scaled step divided by the time scale is that same value, so
    // aiming keeps its speed in slow motion.
    const float step = smoothStep_;
    // At speed 42 and a step of 1/60 s, one unit of axis turns 0.7 degrees. Before the first
    // Update the step is 0 and a drag turns nothing.
    yaw_ += axis.x * dragSpeed_ * step;
    pitch_ -= axis.y * dragSpeed_ * step;
    ClampPitch();
    ClampYaw();
}

void BattleCameraRig::EndDrag() {
    dragging_ = false;
    Send(CameraNotification::BattleHudAimColor, AskBool(Player().hasEnemyInSights));
    const engine::Camera* camera = GetMainCamera();
    // Gives back the pitch that the zoom took, as long as the lens is still away from its maximum.
    // Setting the field of view to the maximum before this call would skip the correction.
    if (IsSniper() && camera != nullptr && camera->fieldOfView != maxFieldOfView) {
        pitch_ += zoomPitchOffset_;
        ClampPitch();
    }
}

void BattleCameraRig::TurnRecoil(float seconds, glm::vec3 to, engine::Ease ease, std::function<void()> then) {
    engine::Transform* kick = recoilTransform.Get();
    // Without a recoil transform nothing is started and the follow-up is not called either.
    if (kick == nullptr) return;
    recoilTween_ = engine::Tweens().LocalRotateTo(*kick, to, seconds).SetEase(ease);
    if (then) recoilTween_.OnComplete(std::move(then));
}

// Only the sniper kicks the camera, but the HUD's shot animation is sent for every gun. The kick
// takes a sixth of the recoil time and the return the rest: 0.6 s splits into 0.1 s and 0.5 s.
void BattleCameraRig::ShotRecoil() {
    if (IsSniper()) {
        if (engine::Transform* kick = recoilTransform.Get()) {
            // Stops the kick of an earlier shot first, so that two tweens do not turn the same
            // transform.
            engine::Tweens().KillTarget(*kick);
            const float back = recoilTime_ * 5.0f / 6.0f;
            TurnRecoil(recoilTime_ / 6.0f, -recoilVector_, engine::Ease::Linear,
                       [this, back] { TurnRecoil(back, glm::vec3(0.0f), engine::Ease::Linear, {}); });
        }
    }
    SendShotAnimation();
}

void BattleCameraRig::SoftRecoil() {
    engine::Transform* kick = recoilTransform.Get();
    if (kick == nullptr) return;
    engine::Tweens().KillTarget(*kick);
    const float half = recoilTime_ * 0.5f;
    TurnRecoil(half, -recoilVector_, engine::Ease::OutSine,
               [this, half] { TurnRecoil(half, glm::vec3(0.0f), engine::Ease::OutSine, {}); });
}

void BattleCameraRig::ExplosionShake() {
    if (CameraShake* s = shake.Get()) s->Shake(10.0f, 0.4f);
}

void BattleCameraRig::HurtShake() {
    if (CameraShake* s = shake.Get()) s->Shake(3.0f, 0.2f);
}

void BattleCameraRig::Reset() {
    bossPitchOffset_ = 0.0f;
    bossPositionOffset_ = glm::vec3(0.0f);
    yaw_ = 0.0f;
    pitch_ = 0.0f;
    state_ = RigState::Idle;
    // Direction 1 matches the unmirrored baseOffset below. The side and the followed transform are
    // kept; SetFollowTarget sets both again.
    direction_ = 1.0f;
    offset_ = offsetTarget_ = baseOffset;
    SetFieldOfView(maxFieldOfView, true);
    dragging_ = false;
}

// Turns the view to the boss in two tweens. The position offset is stored now but takes effect
// through LeaveAimView, when the one-second pitch turn completes.
void BattleCameraRig::ApplyBossOffset() {
    bossPitchOffset_ = params.bossPitchTarget;
    bossPositionOffset_ = params.bossPositionTarget;
    // Earlier turns are ended first, since they would go on writing the same angles as the new
    // ones.
    bossPitchTween_.Kill();
    bossYawTween_.Kill();
    bossPitchTween_ = engine::Tweens()
                          .To(
                              pitch_, bossPitchOffset_, 1.0f, [this](float v) { pitch_ = v; }, this)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([this] { LeaveAimView(); });
    bossYawTween_ = engine::Tweens()
                        .To(
                            yaw_, 0.0f, std::abs(yaw_) / 10.0f, [this](float v) { yaw_ = v; }, this)
                        .SetEase(engine::Ease::Linear);
}

// Sets fixed angles without clamping them and leaves the rig dragging, so the aim is probed every
// frame until EndDrag or Reset.
void BattleCameraRig::ScriptedTutorialAim() {
    dragging_ = true;
    dragSpeed_ = 0.5f * touchSpeed + touchSpeed * sensitivity_;
    yaw_ = 17.0f;
    pitch_ = -0.5f;
}

void BattleCameraRig::ApplyPreviewPosition() {
    const PlayerCoverPoint* point = editorCoverPoint.Get();
    if (point == nullptr) return;
    SetFollowTarget(&point->GetTransform(), static_cast<int>(point->side));
    followed_.Reset();  // placed once; an authoring aid does not follow the marker
}

void BattleCameraRig::ProbeAim() {
    // The ray is refreshed before the enemy question is asked. Outside a started or continued
    // battle the ray is left alone, yet the answer is still read and a change still reported.
    const CameraPlayerHooks& player = Player();
    if ((GlobalState::GameState == AppNotification::GameStart ||
         GlobalState::GameState == AppNotification::GameContinue) &&
        player.updateAimRay)
        player.updateAimRay();
    const bool onEnemy = AskBool(player.hasEnemyInSights);
    if (onEnemy != lastOnEnemy_) {
        lastOnEnemy_ = onEnemy;
        Send(CameraNotification::BattleHudAimColor, onEnemy);
    }
}

void BattleCameraRig::SendScopeState(bool aiming) {
    Send(CameraNotification::BattleHudSniperShot, aiming);
}

void BattleCameraRig::SendShotAnimation() {
    if (Facade::HasInstance()) Facade::Instance().SendNotification(CameraNotification::BattleHudShootAnim);
}

// Outside the sniper's aim view the lens is blended to its target with a weight of 60 times the
// frame time, which is 1 at 60 frames a second and 0.5 at 120.
void BattleCameraRig::UpdateFov(float frameSeconds) {
    engine::Camera* camera = GetMainCamera();
    if (camera == nullptr) return;
    if (state_ != RigState::Aim || !IsSniper()) {
        camera->fieldOfView = rig_math::Lerp(camera->fieldOfView, fovTarget_, frameSeconds * 60.0f);
        return;
    }
    // Once the zoom is done the pitch is no longer pulled toward its target, so drags move it
    // freely.
    if (camera->fieldOfView <= fovTarget_) return;
    // With a maximum of 60, a lens of 20 and 0.333 s the speed is about 120 degrees a second, so
    // the 30 degrees from 50 to 20 take about 0.25 s. A zoom time of 0 covers the whole way in one
    // frame.
    float step = zoomTime_ > 0.0f ? (maxFieldOfView - lensFov_) / zoomTime_ * frameSeconds
                                  : camera->fieldOfView - fovTarget_;
    // The last step is cut to land exactly on the target, and the pitch is set to its end value
    // along with it, because no later frame will finish the blend.
    if (camera->fieldOfView - step <= fovTarget_) {
        step = camera->fieldOfView - fovTarget_;
        pitch_ = targetPitch_;
    }
    camera->fieldOfView -= step;
    pitch_ = rig_math::Lerp(pitch_, targetPitch_, frameSeconds * 8.0f);
    ClampPitch();
}

void BattleCameraRig::Update(const engine::FrameTime& time) {
    const float dt = time.deltaSeconds;
    const float timeScale = time.timeScale;
    // Updated first, because the pivot turn below uses it and Drag reads it between updates. The
    // first frame is taken whole, as there is nothing to smooth yet.
    smoothStep_ = smoothStep_ <= 0.0f ? time.unscaledDeltaSeconds
                                      : smoothStep_ + (time.unscaledDeltaSeconds - smoothStep_) * kSmoothing;

    // 1. The aim probe: every frame while dragging, else every 0.2 s of scaled time.
    if (dragging_) {
        ProbeAim();
    } else {
        probeCountdown_ -= dt;
        if (probeCountdown_ <= 0.0f) {
            probeCountdown_ = kProbeInterval;
            ProbeAim();
        }
    }

    // 2. A cover move slides the offset target on unscaled time.
    if (moving_) {
        // Worked out each frame, so a boss offset that arrives during the move is included. This
        // slides only the target; the offset itself chases it in step 4 on scaled time.
        const glm::vec3 goal = IdleOffsetTarget();
        offsetTarget_ = rig_math::MoveTowards(offsetTarget_, goal, time.unscaledDeltaSeconds * moveSpeed);
        if (glm::distance(offsetTarget_, goal) <= kMoveArrivedDistance) moving_ = false;
    }

    // 3. Turn the pivot toward the aim angles; the smoothed scaled step over the time scale is the smoothed
    // unscaled step.
    engine::Transform* pivot = rotateTransform.Get();
    // A frozen clock skips the turn, which also keeps the division by the time scale from dividing
    // by zero. At normal speed and 60 frames a second the blend weight is 0.35.
    if (timeScale != 0.0f && pivot != nullptr) {
        const glm::quat goal = engine::QuatFromEuler({pitch_, yaw_, 0.0f});
        pivot->SetLocalRotation(rig_math::Slerp(pivot->LocalRotation(), goal,
                                                rotateSpeed * (smoothStep_ * timeScale) / timeScale * 60.0f));
    }

    // 4. Follow the player.
    if (engine::Transform* target = followed_.Get()) {
        // The followed point is one unit above the target's origin and is approached at
        // followSpeed, so the camera trails a moving player.
        targetPosition_ = rig_math::MoveTowards(
            targetPosition_, target->Position() + glm::vec3(0.0f, 1.0f, 0.0f), dt * followSpeed);
        if (state_ == RigState::Idle) {
            offset_ = rig_math::SlerpVector(offset_, offsetTarget_, dt * currentSpeed_);
        } else {
            offset_ = rig_math::MoveTowards(offset_, offsetTarget_, dt * currentSpeed_);
        }
        engine::Transform& self = GetTransform();
        // The pivot has already turned this frame, so the camera's place and its view direction
        // come from the same aim angles.
        const glm::quat turn = pivot != nullptr ? pivot->Rotation() : self.Rotation();
        self.SetPosition(targetPosition_ + turn * offset_);
        const glm::quat side = engine::QuatFromEuler(
            {params.initialRotation.x, SideYaw() + params.initialRotation.y, params.initialRotation.z});
        self.SetLocalRotation(rig_math::RotateTowards(self.LocalRotation(), side, sideTurnSpeed_ * dt));
        // The overlays follow scene points on screen, so they are placed once the camera has moved.
        if (BattleOverlayService::HasInstance()) BattleOverlayService::Instance().Update(time);
        if (OffscreenIndicatorService::HasInstance()) OffscreenIndicatorService::Instance().Tick(dt);
    }

    // 5. Field of view.
    UpdateFov(dt);
}

}  // namespace game
