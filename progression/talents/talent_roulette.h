// progression/talents/talent_roulette.h: the talent panel's 3D roulette: a wheel of five coloured sectors
// (one per talent) whose animator spins it while its bool "IsPlay" is set, filmed by its own camera into a
// 1024x1024 texture (16-bit depth) that the panel shows. Loaded when the panel opens, destroyed when it
// closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/framework/singleton.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace game {

class TalentRoulette : public Singleton<TalentRoulette> {
public:
    static constexpr int kTextureSize = 1024;
    static constexpr int kDepthBits = 16;
    static constexpr int kRenderLayer = 11;  // the template's layer; only its camera draws it
    static constexpr const char* kTemplatePath = "Assets.Pro_ca_ject.Prefabs.Showcase.Roulette.prefab";
    static constexpr const char* kControllerPath = "Assets.Pro_ca_ject.Animators.TalentRoulette.json";
    static constexpr const char* kPlayParameter = "IsPlay";

    // Loads the roulette unless it exists or is on its way; loaded runs once it is there (at once when it
    // already is), never after a Destroy.
    void Load(std::function<void()> loaded = {});
    [[nodiscard]] bool IsLoaded() const { return root_.Get() != nullptr; }
    [[nodiscard]] bool IsLoading() const { return loading_; }
    // Sets "IsPlay": the wheel spins while on.
    void Play(bool on);
    [[nodiscard]] bool IsPlaying() const;
    // Destroys the roulette and releases its texture; harmless when there is none.
    void Destroy();

    // The camera's texture while the roulette exists; null otherwise.
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> Texture() const { return texture_; }
    [[nodiscard]] engine::Camera* Camera() const;
    [[nodiscard]] engine::Animator* Animator() const;
    [[nodiscard]] engine::GameObject* Root() const { return root_.Get(); }

private:
    friend class Singleton<TalentRoulette>;
    TalentRoulette() = default;

    void OnLoaded(engine::GameObject* go);

    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Camera> camera_;
    engine::Handle<engine::Animator> animator_;
    std::shared_ptr<engine::RenderTexture> texture_;
    std::function<void()> loaded_;
    bool loading_ = false;
    // Each Destroy starts a new generation; a load that lands for an older one is dropped.
    int generation_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
