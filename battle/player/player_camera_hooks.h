// battle/player/player_camera_hooks.h: the battle camera calls the player makes, as replaceable functions.
// Every member is a no-op (or reads false / a neutral value) until the camera service connects them, so the
// player runs headless and in tests without a camera.
#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct GunConfigRow;

struct PlayerCameraHooks {
    // The over-the-shoulder aiming view: entered by a drag, left by a run or a return to cover.
    std::function<void()> enterAimView = [] {};
    std::function<void()> leaveAimView = [] {};
    // A run to a cover point starts; side is the point's side (-1 left, 1 right).
    std::function<void(int side)> startMove = [](int) {};
    // One shot's kick.
    std::function<void()> shotRecoil = [] {};
    // The sniper scope's zoom in and out.
    std::function<void()> zoomIn = [] {};
    std::function<void()> zoomOut = [] {};
    // The first-person hands and gun.
    std::function<void(bool shown)> setHandsShown = [](bool) {};
    // Whether a drag on the battle view is turning the camera.
    std::function<bool()> isDragging = [] { return false; };
    // The battle camera's viewport centre at depth 0 in world space, and its forward direction.
    std::function<glm::vec3()> viewCentre = [] { return glm::vec3(0.0f, 1.5f, 0.0f); };
    std::function<glm::vec3()> forward = [] { return glm::vec3(0.0f, 0.0f, 1.0f); };
    // The rig follows the body on a cover side; the gun in hand sets its zoom and recoil.
    std::function<void(engine::Transform& body, int side)> setFollowTarget = [](engine::Transform&, int) {};
    std::function<void(const GunConfigRow& gun)> applyGun = [](const GunConfigRow&) {};
    // The battle camera's parent, where the first-person hands hang; nullptr without a battle camera.
    std::function<engine::Transform*()> cameraParent = [] { return nullptr; };
    // The fire pad's pointer: the rig starts and stops dragging, a drag turns it.
    std::function<void()> pointerDown = [] {};
    std::function<void()> pointerUp = [] {};
    std::function<void()> drag = [] {};
    // Whether the rig is already in its aiming view.
    std::function<bool()> isInAimView = [] { return false; };
    // A release in the sniper scope: true when the rig fired (it calls back into the player's SniperFire).
    std::function<bool()> fireOnRelease = [] { return false; };
    // A landed hit's short shake, and the view the death plays in.
    std::function<void()> hurtShake = [] {};
    std::function<void()> showDeathView = [] {};
    // The bullet-time flight of the kill-cam gun to the target; onArrive runs once when the bullet gets
    // there. False when the gun cannot play it: the caller then applies the kill at once.
    std::function<bool(engine::GameObject& gun, engine::Transform& target, std::function<void()> onArrive)>
        playKillCam =
            [](engine::GameObject&, engine::Transform&, const std::function<void()>&) { return false; };
};

}  // namespace game
