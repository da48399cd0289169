/*
 * Plays the slow-motion shot that follows a bullet to its target. Play stops the game clock, hides
 * the battle camera and builds one unscaled sequence holding the bullet's flight and the zoom in
 * and out. The flight's callbacks move the camera from the gun to the mount, keep the mount on the
 * bullet, and on arrival let time run again, start a short drift and report the kill. A real-time
 * timer set on arrival later switches the object off and shows the battle camera. Because the
 * clock stands still during the flight, whatever moves in it must use unscaled time.
 */
#include "battle/player/camera/kill_cam.h"

#include <string>

#include <nlohmann/json.hpp>

#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/rig_math.h"
#include "core/framework/delegate_util.h"
#include "core/services/audio_service.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kDriftSeconds = 1.5f;
constexpr float kDriftTurnRate = 5.0f;  // factor per unscaled second of the kill camera's turn to the target

// One set of hooks shared by all KillCam objects, made on first use. SetHooks replaces the whole
// set, so a hook left empty in the new set is unset afterwards.
KillCamHooks& Hooks() {
    static KillCamHooks hooks;
    return hooks;
}

void SetTimeScale(float scale) {
    if (engine::World* world = engine::World::Current()) world->Clock().SetTimeScale(scale);
}

// The scaled step is 0 while Play holds the time scale at 0, so the spin and the drift's turn take
// their step from here.
float UnscaledStep() {
    const engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().unscaledDeltaSeconds : 0.0f;
}

// A set hook replaces the call to CameraService; the two are never both made.
void ShowBattleCamera(bool show) {
    if (Hooks().showBattleCamera) {
        Hooks().showBattleCamera(show);
    } else {
        CameraService::Instance().ShowCamera(show);
    }
}

// ReadProperties compares the template's "bulletEase" text with these names, so they are part of
// the data format. An ease added after InOutExpo needs a case here and a new end for the loop
// there.
const char* EaseName(engine::Ease ease) {
    switch (ease) {
        case engine::Ease::Linear:
            return "Linear";
        case engine::Ease::InQuad:
            return "InQuad";
        case engine::Ease::OutQuad:
            return "OutQuad";
        case engine::Ease::InOutQuad:
            return "InOutQuad";
        case engine::Ease::InCubic:
            return "InCubic";
        case engine::Ease::OutCubic:
            return "OutCubic";
        case engine::Ease::InOutCubic:
            return "InOutCubic";
        case engine::Ease::InSine:
            return "InSine";
        case engine::Ease::OutSine:
            return "OutSine";
        case engine::Ease::InOutSine:
            return "InOutSine";
        case engine::Ease::InExpo:
            return "InExpo";
        case engine::Ease::OutExpo:
            return "OutExpo";
        case engine::Ease::InOutExpo:
            return "InOutExpo";
        default:
            return "";
    }
}

// A missing key is silently skipped and leaves the handle as it was; only a value of the wrong
// type gives a warning.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("KillCam.") + key + " is not a path; left unset");
        return;
    }
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

void ReadNumber(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("KillCam.") + key + " is not a number; keeping the default");
    }
}

}  // namespace

void KillCam::SetHooks(KillCamHooks hooks) {
    Hooks() = std::move(hooks);
}

void KillCam::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadRef(props, "gunAnimator", gunAnimator, ctx);
    ReadRef(props, "bullet", bullet, ctx);
    ReadRef(props, "cameraMount", cameraMount, ctx);
    ReadRef(props, "bulletFollowPoint", bulletFollowPoint, ctx);
    ReadRef(props, "killCamera", killCamera, ctx);
    ReadRef(props, "bulletAnimator", bulletAnimator, ctx);
    ReadNumber(props, "bulletSpeed", bulletSpeed, ctx);
    ReadNumber(props, "distanceFactor", distanceFactor, ctx);
    ReadNumber(props, "animationLead", animationLead, ctx);
    ReadNumber(props, "zoomFieldOfView", zoomFieldOfView, ctx);
    if (const auto it = props.find("sniper"); it != props.end()) {
        if (it->is_boolean()) {
            sniper = it->get<bool>();
        } else {
            ctx.Warn("KillCam.sniper is not true or false; keeping false");
        }
    }
    if (const auto it = props.find("bulletEase"); it != props.end()) {
        bool found = false;
        if (it->is_string()) {
            // Counts through the enum by number, which relies on its values running without gaps
            // from 0 to InOutExpo.
            for (int i = 0; i <= static_cast<int>(engine::Ease::InOutExpo); ++i) {
                const auto ease = static_cast<engine::Ease>(i);
                if (it->get<std::string>() == EaseName(ease)) {
                    bulletEase = ease;
                    found = true;
                }
            }
        }
        if (!found) ctx.Warn("KillCam.bulletEase is not an ease name; keeping Linear");
    }
    // FlightTimeFor divides by this speed, so zero or a negative value would give an endless or
    // backward flight time.
    if (bulletSpeed <= 0.0f) {
        ctx.Warn("KillCam.bulletSpeed must be above 0; using 5.756");
        bulletSpeed = 5.756f;
    }
}

// Points a copy's handles at the copy's own parts; without this it would move the parts of the
// object it was cloned from. A handle added to ReadProperties has to be added here too.
void KillCam::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gunAnimator);
    map.Remap(bullet);
    map.Remap(cameraMount);
    map.Remap(bulletFollowPoint);
    map.Remap(killCamera);
    map.Remap(bulletAnimator);
}

// distanceFactor scales only the part of the time that differs from 2 seconds. At speed 5.756 a
// distance of 57.56 takes 10 s, which a factor of 0.5 turns into (10 - 2) * 0.5 + 2 = 6 s; a
// distance of 11.512 takes 2 s with any factor.
float KillCam::FlightTimeFor(float distance) const {
    return (distance / bulletSpeed - 2.0f) * distanceFactor + 2.0f;
}

// Covers the sequence only: the drift and the restore timer may still be running when this is
// false.
bool KillCam::IsPlaying() const {
    return sequence_.IsActive();
}

// Picks the sound by the same flag as Play, so sniper must not change between the start and the
// end of a shot.
void KillCam::StopSound() {
    AudioService::Instance().StopSound(sniper ? kSniperSound : kSound);
}

// The camera's move to its end position is started from a callback and is not part of the
// sequence, so it is stopped through its target. The drift is not covered; Play kills it
// separately.
void KillCam::StopAll() {
    engine::TweenManager& tweens = engine::Tweens();
    if (engine::Transform* b = bullet.Get()) tweens.KillTarget(*b);
    if (engine::Camera* camera = killCamera.Get()) {
        tweens.KillTarget(camera->GetTransform());
        tweens.KillTarget(*camera);
    }
    sequence_.Kill();
}

// The flight goes to the target's position at the time of this call; the bullet does not follow a
// target that moves later. onArrive is called when the bullet lands, or before Play returns if the
// bullet, camera or mount is missing.
void KillCam::Play(engine::Transform& target, std::function<void()> onArrive) {
    SetTimeScale(0.0f);
    ShowBattleCamera(false);
    if (Hooks().parkAllHitBlood) Hooks().parkAllHitBlood();
    AudioService::Instance().MuteAllSounds();
    AudioService::Instance().PlaySound(sniper ? kSniperSound : kSound);

    engine::Transform* b = bullet.Get();
    engine::Camera* camera = killCamera.Get();
    engine::Transform* mount = cameraMount.Get();
    if (b == nullptr || camera == nullptr || mount == nullptr) {
        // A template without its parts still finishes the kill, so the battle never waits for ever.
        engine::Log::Warn("killcam: '{}' lacks its bullet, camera or mount; the kill applies at once",
                          GetGameObject().Name());
        Restore(target);
        DelegateUtil::InvokeIfSet(onArrive);
        return;
    }
    // The bullet still lies where the last flight ended, so it goes back to its start before the
    // distance is measured.
    b->SetLocalPosition(glm::vec3(0.0f));
    flightTime_ = FlightTimeFor(glm::distance(b->Position(), target.Position()));

    // The gun's animation plays during the lead time and is switched off when the flight starts. A
    // sniper's bullet animation does the opposite: off now, on at the start of the flight.
    if (engine::Animator* gun = gunAnimator.Get()) gun->SetEnabled(true);
    if (sniper) {
        if (engine::Animator* bulletAnim = bulletAnimator.Get()) bulletAnim->SetEnabled(false);
    }
    b->GetGameObject().SetActive(true);

    // Ends what an earlier shot left running before new tweens are made; the old drift would
    // otherwise keep moving the mount.
    StopAll();
    drift_.Kill();
    camera->fieldOfView = kCameraFov;
    engine::Transform* gunHolder = gunAnimator ? &gunAnimator->GetTransform() : &GetTransform();
    // The camera may still hang under the mount from an earlier shot. It is moved to the gun
    // holder before the mount is reset, so the reset does not drag it along.
    if (camera->GetTransform().Parent() != gunHolder) camera->GetTransform().SetParent(gunHolder, true);
    mount->ResetLocal();
    onArrive_ = std::move(onArrive);

    engine::TweenManager& tweens = engine::Tweens();
    const float t0 = GetLeadSeconds();
    // The fractions share out the flight time. For a flight of 4 s with a first fraction of 0.25
    // and a gap of 0.25, the zoom in lasts 1 s from t0 and the zoom out begins at t0 + 2 s.
    const float zoomIn = flightTime_ * firstTurnFraction;
    const float zoomOut = flightTime_ * secondTurnFraction;
    // The callbacks below hold handles instead of pointers, because the camera or the mount may be
    // destroyed while the sequence runs.
    const engine::Handle<engine::Camera> cameraHandle(camera);
    const engine::Handle<engine::Transform> mountHandle(mount);
    auto setFov = [cameraHandle](float v) {
        if (engine::Camera* c = cameraHandle.Get()) c->fieldOfView = v;
    };
    // Adds the turn to the angles the mount has when the callback runs, so the second turn
    // continues from where the first one left it.
    auto turnMount = [this, mountHandle](glm::vec3 by, float seconds) {
        if (engine::Transform* m = mountHandle.Get())
            engine::Tweens()
                .LocalRotateTo(*m, m->LocalEulerAngles() + by, seconds)
                .SetUnscaled()
                .SetEase(engine::Ease::Linear);
        (void)this;
    };

    sequence_ = tweens.CreateSequence();
    sequence_.SetUnscaled();
    sequence_.Insert(t0,
                     tweens.To(kCameraFov, zoomFieldOfView, zoomIn, setFov, camera)
                         .SetEase(engine::Ease::Linear)
                         .OnStart([turnMount, turn = firstCameraTurn, zoomIn] { turnMount(turn, zoomIn); }));
    // As the zoom out starts, the mount turns for its full length while the camera reaches its end
    // position in half that time.
    sequence_.Insert(
        t0 + flightTime_ * (firstTurnFraction + turnGapFraction),
        tweens.To(zoomFieldOfView, kCameraFov, zoomOut, setFov, camera)
            .SetEase(engine::Ease::Linear)
            .OnStart([turnMount, turn = secondCameraTurn, zoomOut, cameraHandle, end = cameraEndPosition] {
                turnMount(turn, zoomOut);
                if (engine::Camera* c = cameraHandle.Get())
                    engine::Tweens()
                        .LocalMoveTo(c->GetTransform(), end, zoomOut * 0.5f)
                        .SetUnscaled()
                        .SetEase(engine::Ease::Linear);
            }));
    const engine::Handle<engine::Transform> targetHandle(&target);
    // The bullet leaves at t0 together with the zoom in. bulletTravelFactor changes only the
    // bullet's own time: a flight of 4 s with a factor of 0.9 lands 3.6 s after t0, while the
    // zooms keep their times.
    sequence_.Insert(t0, tweens.MoveTo(*b, target.Position(), flightTime_ * bulletTravelFactor)
                             .SetEase(bulletEase)
                             .OnStart([this] { OnFlightStart(); })
                             .OnUpdate([this] { OnFlightStep(UnscaledStep()); })
                             .OnComplete([this, targetHandle] { OnFlightEnd(targetHandle); }));
}

// Hands the camera over from the gun to the mount. The mount is put on the follow point first;
// moving it after the camera hangs under it would shift the camera as well.
void KillCam::OnFlightStart() {
    if (engine::Animator* gun = gunAnimator.Get()) gun->SetEnabled(false);
    if (sniper) {
        if (engine::Animator* bulletAnim = bulletAnimator.Get()) bulletAnim->SetEnabled(true);
    }
    engine::Transform* mount = cameraMount.Get();
    engine::Camera* camera = killCamera.Get();
    if (mount == nullptr || camera == nullptr || camera->GetTransform().Parent() == mount) return;
    if (const engine::Transform* follow = bulletFollowPoint.Get()) mount->SetPosition(follow->Position());
    camera->GetTransform().SetParent(mount, true);
}

// Copies only the follow point's position, so the bullet's spin does not turn the view and the
// mount keeps the turns made by the sequence. A sniper's bullet is not spun here, as its own
// animator was enabled at the start.
void KillCam::OnFlightStep(float unscaledStep) {
    engine::Transform* mount = cameraMount.Get();
    if (const engine::Transform* follow = bulletFollowPoint.Get(); mount != nullptr && follow != nullptr)
        mount->SetPosition(follow->Position());
    if (sniper) return;
    if (engine::Transform* b = bullet.Get()) b->Rotate({0.0f, unscaledStep * bulletSpinSpeed, 0.0f});
}

// Time runs again before onArrive is called, so the kill is applied with the time scale back at 1.
void KillCam::OnFlightEnd(engine::Handle<engine::Transform> target) {
    engine::Transform* goal = target.Get();
    if (goal != nullptr) {
        Restore(*goal);
    } else {
        SetTimeScale(1.0f);  // the target went away mid-flight: still end the bullet time
        StopSound();
    }
    engine::Transform* mount = cameraMount.Get();
    if (mount != nullptr) {
        const engine::Handle<engine::Camera> cameraHandle = killCamera;
        drift_ = engine::Tweens()
                     .LocalMoveTo(*mount, mount->LocalPosition() + cameraDrift, kDriftSeconds)
                     .SetUnscaled()
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate([cameraHandle, target] {
                         engine::Camera* c = cameraHandle.Get();
                         const engine::Transform* t = target.Get();
                         if (c == nullptr || t == nullptr) return;
                         engine::Transform& view = c->GetTransform();
                         const glm::vec3 to = t->Position() - view.Position();
                         // With the camera practically on the target there is no direction to look
                         // in, so this frame's turn is skipped.
                         if (glm::length(to) < 1e-5f) return;
                         const glm::quat before = view.Rotation();
                         // LookAt is used only to find the goal rotation; the view is then set
                         // part of the way there from its old one. At 60 frames per second each
                         // frame covers about 5 * 0.0167 = 0.083 of the turn still left.
                         view.LookAt(t->Position());
                         const glm::quat look = view.Rotation();
                         view.SetRotation(rig_math::Slerp(before, look, UnscaledStep() * kDriftTurnRate));
                     })
                     .OnComplete([this, cameraHandle] {
                         engine::Camera* c = cameraHandle.Get();
                         engine::Transform* holder =
                             gunAnimator ? &gunAnimator->GetTransform() : &GetTransform();
                         if (c != nullptr) c->GetTransform().SetParent(holder, true);
                     });
    }
    // The callback is taken out and the member cleared before the call. If the callback starts
    // another shot, Play stores a new one, which clearing afterwards would erase.
    std::function<void()> arrive = std::move(onArrive_);
    onArrive_ = nullptr;
    DelegateUtil::InvokeIfSet(arrive);
}

// Hides the bullet and gives time and sound back at once, but leaves the kill camera's view up
// until the timer ends.
void KillCam::Restore(engine::Transform& /*target*/) {
    if (engine::Transform* b = bullet.Get()) b->GetGameObject().SetActive(false);
    SetTimeScale(1.0f);
    StopSound();
    // A timer from an earlier shot would otherwise switch the object off too early for this one.
    restoreTimer_.Cancel();
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Counts in real time, so the wait does not depend on the time scale. The kill cam's object
    // goes off before the battle camera comes on, and the mount and field of view are put back for
    // the next shot.
    restoreTimer_ = engine::Timers().Once(kRestoreSeconds,
                                          [this] {
                                              if (engine::Transform* mount = cameraMount.Get())
                                                  mount->ResetLocal();
                                              GetGameObject().SetActive(false);
                                              ShowBattleCamera(true);
                                              restoreTimer_.Cancel();
                                              if (engine::Camera* camera = killCamera.Get())
                                                  camera->fieldOfView = kCameraFov;
                                              StopAll();
                                          },
                                          {.realTime = true, .owner = engine::Handle<engine::Object>(this)});
}

}  // namespace game
