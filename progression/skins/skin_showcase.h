// progression/skins/skin_showcase.h: the skin shop's 3D showcase: the selected skin's model turning on
// "Skin/parent" with the equipped main gun in its hand and the second gun on its back, filmed by
// "ShowSkinCamera" into its own 1024x1024 texture (16-bit depth) that the skin shop shows. Spare gun models
// wait hidden on "Gun/parent".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/framework/singleton.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
class CloneMap;
class GameObject;
class ReadContext;
class RenderTexture;
class Transform;
}  // namespace engine

namespace game {

class ShowcaseRotator;

// On a skin's showcase template: where the two guns go.
class SkinShowcaseModel final : public engine::ComponentBase<SkinShowcaseModel, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SkinShowcaseModel"; }
    engine::Handle<engine::Transform> mainGunMount;    // "mainGunMount": the right hand
    engine::Handle<engine::Transform> secondGunMount;  // "secondGunMount": the back
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterSkinShowcaseComponents();

class SkinShowcase : public Singleton<SkinShowcase> {
public:
    static constexpr int kTextureSize = 1024;
    static constexpr int kDepthBits = 16;
    // Its own render layer: neither the weapon showcase's cameras nor a scene camera draw it.
    static constexpr int kRenderLayer = 10;
    static constexpr std::uint32_t kRenderMask = 1u << kRenderLayer;
    // A skin's showcase template, by SkinConfigRow.ModelName.
    static constexpr const char* kModelPath = "Assets.Pro_ca_ject.Prefabs.Showcase.{}.prefab";

    // Shows skin `skinId` holding the two guns; builds the rig on first use. loadFinish runs once the
    // showcase exists and the skin was asked for: at once (next to the call) when the rig is already there.
    void Open(int skinId, int mainGunId, int secondGunId, std::function<void()> loadFinish = {});
    // Selects another skin; its model loads on first use, then the guns move onto its mounts.
    void SelectSkin(int skinId, std::function<void()> finish = {});
    // Guns back to "Gun/parent" and gone, models cleared, texture released, rig hidden. Harmless twice.
    void Close();
    // At a battle start: the showcase object hidden when it exists.
    void HideShowcaseCamera();

    [[nodiscard]] bool IsBuilt() const { return root_.Get() != nullptr; }
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] int SelectedSkinId() const { return selectedSkinId_; }
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> Texture();
    [[nodiscard]] bool HoldsTexture() const { return texture_ != nullptr; }
    [[nodiscard]] engine::Camera* Camera() const;
    [[nodiscard]] ShowcaseRotator* Rotator() const;
    [[nodiscard]] engine::GameObject* Root() const { return root_.Get(); }
    // The selected skin's model when loaded and shown.
    [[nodiscard]] engine::GameObject* SelectedModel() const;
    // Active skin models, and gun models on the selected model's mounts (both at most: one and two).
    [[nodiscard]] int ActiveModelCount() const;
    [[nodiscard]] int MountedGunCount() const;
    // The selected skin has no model (its load failed): the panel's picture stands in.
    [[nodiscard]] bool ModelMissing() const;

private:
    friend class Singleton<SkinShowcase>;
    SkinShowcase() = default;

    void Build();
    void ShowSelectedModel();
    void RemountGuns();
    void MountGun(engine::GameObject& gun, int gunId, bool main);

    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Camera> camera_;
    engine::Handle<ShowcaseRotator> rotator_;
    engine::Handle<engine::Transform> gunParent_;
    std::shared_ptr<engine::RenderTexture> texture_;
    std::map<int, engine::Handle<SkinShowcaseModel>> models_;  // loaded, by skin id
    std::map<int, bool> failed_;                               // skin ids whose model did not load
    std::map<int, bool> loading_;
    engine::Handle<engine::GameObject> mainGun_;
    engine::Handle<engine::GameObject> secondGun_;
    int selectedSkinId_ = 1;
    int mainGunId_ = 1;
    int secondGunId_ = 0;
    // Each remount takes a new generation; a gun that lands for an older one is dropped, so quick switching
    // never mounts two guns.
    int mountGeneration_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
