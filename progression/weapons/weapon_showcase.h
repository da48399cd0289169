// progression/weapons/weapon_showcase.h: the 3D gun showcase of the weapon shop and the unlock pop-up: a rig
// with the shop, unlock and trial cameras and the two turning pivots ("gun/parent" for automatic guns,
// "gun/sniperParent" for the rest). The shop and unlock cameras draw only the rig's render layer into one
// 1024x1024 texture with 16-bit depth that the panels show in a raw image; the trial camera draws into the
// weapon shop service's trial texture. A thin smoke drifts under the gun; the unlock pop-up throws sparks
// and a paid upgrade a level-up burst.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/framework/singleton.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"

namespace engine {
class Camera;
class ParticleSystem;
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

// Loads a showcase template by asset path and hands back a fresh inactive instance (nullptr when it did not
// load). The default reads the game's asset bundles.
using ShowcaseTemplateLoader =
    std::function<void(const std::string& path, std::function<void(engine::GameObject*)> done)>;

// Puts an object and everything under it on one render layer.
void SetLayerInChildren(engine::GameObject& go, int layer);

class WeaponShowcase : public Singleton<WeaponShowcase> {
public:
    // Gun models are the battle's gun templates, by GunConfigRow.ModelName (+ "_MAX").
    static constexpr const char* kGunModelPath = "Assets.Pro_ca_ject.Prefabs.Gun.{}.prefab";
    static constexpr const char* kMaxSuffix = "_MAX";
    // The gun templates are built barrel along +Z and upright; a quarter turn about the up axis shows the
    // gun side on to the cameras (which look along +Z).
    static constexpr float kModelYaw = 90.0f;
    // From the stock to the muzzle the templates reach about -0.3 .. 0.8 m along +Z; the pivot turns about
    // their middle.
    static constexpr float kModelCentre = 0.22f;

    static constexpr int kTextureSize = 1024;
    static constexpr int kDepthBits = 16;
    // The render layer only the showcase cameras draw.
    static constexpr int kRenderLayer = 9;
    static constexpr std::uint32_t kRenderMask = 1u << kRenderLayer;

    // Builds the rig once (hidden) and registers the rotator component. The shop camera's field of view
    // follows the screen's shape.
    void Init(float screenWidth, float screenHeight);
    [[nodiscard]] bool IsBuilt() const { return root_.Get() != nullptr; }

    // Shows gun g's pivot turning: the rig on, the shop camera on, the selected gun remembered, its model
    // ("_MAX" when fully upgraded or max is asked) loaded on first use and shown; every other model hidden.
    void ShowGun(int gunId, bool max = false);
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
    // The level-up burst after a paid upgrade.
    void PlayLevelUp();
    // The rig's effects: a slow smoke under the gun, the unlock's sparks and the upgrade's level-up burst.
    [[nodiscard]] engine::ParticleSystem* Smoke() const;
    [[nodiscard]] engine::ParticleSystem* Sparks() const;
    [[nodiscard]] engine::ParticleSystem* LevelUp() const;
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

    void SetTemplateLoader(ShowcaseTemplateLoader loader) { loader_ = std::move(loader); }
    // Loads a template through the loader (the bundles by default).
    void LoadTemplate(const std::string& path, std::function<void(engine::GameObject*)> done);
    [[nodiscard]] static std::string GunModelName(int gunId, bool max);
    // The model shown now (nullptr while it loads or none is selected), and a loaded model by name.
    [[nodiscard]] engine::GameObject* ShownModel() const;
    [[nodiscard]] engine::GameObject* FindModel(const std::string& name) const;
    [[nodiscard]] int ActiveModelCount() const;
    // The selected gun has no model to show (none named, or its load failed): the panels show its picture.
    [[nodiscard]] bool ModelMissing() const { return shownModel_.empty() || failed_.contains(shownModel_); }
    [[nodiscard]] bool IsLoading(const std::string& name) const { return loading_.contains(name); }

private:
    friend class Singleton<WeaponShowcase>;
    WeaponShowcase() = default;

    void SetCamera(const engine::Handle<engine::Camera>& camera, bool on);
    void OnModelLoaded(const std::string& name, int gunId, engine::GameObject* model);

    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Camera> shopCamera_;
    engine::Handle<engine::Camera> unlockCamera_;
    engine::Handle<engine::Camera> trialCamera_;
    engine::Handle<engine::ParticleSystem> smoke_;
    engine::Handle<engine::ParticleSystem> sparks_;
    engine::Handle<engine::ParticleSystem> levelUp_;
    engine::Handle<ShowcaseRotator> autoRotator_;
    engine::Handle<ShowcaseRotator> sniperRotator_;
    std::shared_ptr<engine::RenderTexture> shopTexture_;
    int selectedGunId_ = 1;
    std::string shownModel_;                                            // name the selection wants shown
    std::map<std::string, engine::Handle<engine::GameObject>> models_;  // loaded, by model name
    std::set<std::string> loading_;                                     // asked and not yet arrived
    std::set<std::string> failed_;                                      // did not load; not asked again
    ShowcaseTemplateLoader loader_;
    // Loads that land after a reset (tests) find the token gone and drop their instance.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
