// progression/weapons/weapon_showcase.h: the 3D gun showcase of the weapon shop and the unlock pop-up: a rig
// with the shop, unlock and trial cameras and the two turning pivots ("gun/parent" for automatic guns,
// "gun/sniperParent" for the rest). The shop and unlock cameras draw only the rig's render layer into one
// 1024x1024 texture with 16-bit depth that the panels show in a raw image; the trial camera draws into the
// weapon shop service's trial texture.
#pragma once

#include <memory>
#include <string>

#include "core/framework/singleton.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
}  // namespace engine

namespace game {

// Turns its object about the local up axis each frame, except while dragged or paused. A drag turns it by
// the pointer's horizontal axis; the spin resumes a short while after the drag ends.
class ShowcaseRotator final : public engine::ComponentBase<ShowcaseRotator, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ShowcaseRotator"; }

    // "Mouse X" axis units for a pointer movement across the whole screen width. With the drag speed of 300
    // degrees per axis-second at 60 frames a second, one full-width swipe turns the gun 36 / 60 x 300 = 180
    // degrees: about half a turn.
    static constexpr float kMouseXPerScreenWidth = 36.0f;
    // The horizontal pointer axis of a movement of dx pixels on a screen w pixels wide; 0 for w <= 0.
    [[nodiscard]] static float MouseXAxis(float dxPixels, float screenWidth);

    float spinSpeed = 1.0f;    // degrees per frame
    float dragSpeed = 300.0f;  // degrees per axis unit and second
    float resumeDelay = 0.5f;  // seconds of scaled time after a drag ends

    void Update(const engine::FrameTime& time) override;
    // One drag step of the pointer's horizontal axis. Nothing at time scale 0 (the turn divides by it).
    void OnDrag(float mouseX);
    void EndDrag();
    void PauseSpin();
    void ResumeSpin() { paused_ = false; }

    [[nodiscard]] bool IsDragging() const { return dragging_; }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    // The frame time smoothed over recent frames (scaled seconds).
    [[nodiscard]] float SmoothedDelta() const { return smoothedDelta_; }

    void OnDisable() override;

private:
    bool dragging_ = false;
    bool paused_ = false;
    float lastDelta_ = 0.0f;
    float smoothedDelta_ = 1.0f / 60.0f;
    float timeScale_ = 1.0f;
    engine::Timer resume_;
};

class WeaponShowcase : public Singleton<WeaponShowcase> {
public:
    static constexpr int kTextureSize = 1024;
    static constexpr int kDepthBits = 16;
    // The render layer only the showcase cameras draw.
    static constexpr int kRenderLayer = 9;
    static constexpr std::uint32_t kRenderMask = 1u << kRenderLayer;

    // Builds the rig once (hidden) and registers the rotator component. The shop camera's field of view
    // follows the screen's shape.
    void Init(float screenWidth, float screenHeight);
    [[nodiscard]] bool IsBuilt() const { return root_.Get() != nullptr; }

    // Shows gun g's pivot turning: the rig on, the shop camera on, the selected gun remembered.
    void ShowGun(int gunId);
    [[nodiscard]] int SelectedGunId() const { return selectedGunId_; }
    void ShowIfFullyUpgraded(int gunId);

    void BeginDrag(float mouseX);
    void EndDrag();
    void PauseRotate();
    void ResumeRotate();
    // The unlock camera instead of the shop camera; rotation paused and reset.
    void ShowUnlockShowcase();
    // Back to the shop camera with the rotation running.
    void HideUnlockShowcase();
    void ShowTrialCamera(bool show);
    void HideShowcase();
    // Hides the rig and hands the shop texture back to the pool.
    void Close();

    // The texture the shop and unlock cameras draw into, taken from the pool on first use.
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> ShopTexture();
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] engine::Camera* ShopCamera() const;
    [[nodiscard]] engine::Camera* UnlockCamera() const;
    [[nodiscard]] engine::Camera* TrialCamera() const;
    // The rotator of the pivot that holds gun g (automatic guns on "gun/parent").
    [[nodiscard]] ShowcaseRotator* RotatorFor(int gunId) const;
    [[nodiscard]] ShowcaseRotator* ActiveRotator() const { return RotatorFor(selectedGunId_); }
    [[nodiscard]] engine::GameObject* Root() const { return root_.Get(); }
    // Yaw of the selected gun's pivot in degrees, for the flat picture shown until gun models exist.
    [[nodiscard]] float SelectedYaw() const;

private:
    friend class Singleton<WeaponShowcase>;
    WeaponShowcase() = default;

    void SetCamera(const engine::Handle<engine::Camera>& camera, bool on);

    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Camera> shopCamera_;
    engine::Handle<engine::Camera> unlockCamera_;
    engine::Handle<engine::Camera> trialCamera_;
    engine::Handle<ShowcaseRotator> autoRotator_;
    engine::Handle<ShowcaseRotator> sniperRotator_;
    std::shared_ptr<engine::RenderTexture> shopTexture_;
    int selectedGunId_ = 1;
};

}  // namespace game
