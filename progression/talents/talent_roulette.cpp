/*
 * Loads a spinning wheel in two asynchronous steps, its animator's controller and then its
 * template, and films it into a temporary render texture. Load starts the chain and OnLoaded
 * finishes it by parking the object, wiring its camera and running the waiting callback. Destroy
 * undoes all of it and may be called in the middle of a load, because both steps compare the
 * generation they captured with the current one before touching any state.
 */
#include "progression/talents/talent_roulette.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

void TalentRoulette::Load(std::function<void()> loaded) {
    if (IsLoaded()) {
        if (loaded) loaded();
        return;
    }
    // Stored before the loading check, so a second Load during a load starts nothing new but
    // replaces the waiting callback: only the latest one runs.
    loaded_ = std::move(loaded);
    if (loading_) return;
    loading_ = true;
    engine::RegisterAnimComponents();
    // The wheel's animator reads its controller from the loaded bundles, so the controller's bundle comes
    // first (a text asset: nothing to instantiate).
    WeaponShowcase::Instance().LoadTemplate(
        kControllerPath,
        [this, generation = generation_, alive = std::weak_ptr<int>(alive_)](engine::GameObject* text) {
            if (text != nullptr) engine::Destroy(text);
            // The alive test comes first because generation_ is read through this. Example: a load
            // begun at generation 0 and followed by one Destroy finds generation_ at 1 and stops
            // here.
            if (alive.expired() || generation != generation_) return;
            WeaponShowcase::Instance().LoadTemplate(kTemplatePath,
                                                    [this, generation, alive](engine::GameObject* go) {
                                                        if (alive.expired() || generation != generation_) {
                                                            // Nothing else holds this late instance, so it must
                                                            // be destroyed here or it would stay in the scene.
                                                            if (go != nullptr) engine::Destroy(go);
                                                            return;
                                                        }
                                                        OnLoaded(go);
                                                    });
        });
}

void TalentRoulette::OnLoaded(engine::GameObject* go) {
    // Cleared before the null test, so a failed load can be tried again by a later Load; its
    // callback is dropped without running.
    loading_ = false;
    if (go == nullptr) {
        engine::Log::Warn("talents: the roulette did not load; the rows' highlight runs alone");
        loaded_ = {};
        return;
    }
    // Far below the scenes, beside the shops' showcases; it outlives scene loads until the panel closes.
    go->GetTransform().SetParent(nullptr, false);
    engine::DontDestroyOnLoad(*go);
    go->GetTransform().SetLocalPosition({-30.0f, -500.0f, 0.0f});
    SetLayerInChildren(*go, kRenderLayer);
    root_ = go;
    camera_ = go->GetComponentInChildren<engine::Camera>(true);
    animator_ = go->GetComponentInChildren<engine::Animator>(true);
    if (camera_.Get() == nullptr || animator_.Get() == nullptr)
        engine::Log::Warn("talents: the roulette template lacks its {}",
                          camera_.Get() == nullptr ? "camera" : "animator");
    texture_ = engine::RenderTexture::GetTemporary(kTextureSize, kTextureSize, kDepthBits);
    if (engine::Camera* c = camera_.Get()) {
        // A mask with one bit set, 1 << 11 = 2048, so this camera draws layer 11 and nothing else.
        c->cullingMask = 1u << kRenderLayer;
        c->targetTexture = texture_;
    }
    go->SetActive(true);
    // Moved into a local first, so the callback stays valid while it runs even if it calls
    // Destroy, which clears loaded_.
    if (std::function<void()> loaded = std::move(loaded_)) loaded();
    loaded_ = {};
}

void TalentRoulette::Play(bool on) {
    if (engine::Animator* a = animator_.Get()) a->SetBool(kPlayParameter, on);
}

bool TalentRoulette::IsPlaying() const {
    const engine::Animator* a = animator_.Get();
    return a != nullptr && a->GetBool(kPlayParameter);
}

engine::Camera* TalentRoulette::Camera() const {
    return camera_.Get();
}

engine::Animator* TalentRoulette::Animator() const {
    return animator_.Get();
}

void TalentRoulette::Destroy() {
    ++generation_;
    loading_ = false;
    loaded_ = {};
    // The camera lets go of the texture before it goes back to the temporary pool, where another
    // user could receive it.
    if (engine::Camera* c = camera_.Get()) c->targetTexture = nullptr;
    if (texture_) engine::RenderTexture::ReleaseTemporary(texture_);
    texture_ = nullptr;
    if (engine::GameObject* go = root_.Get()) engine::Destroy(go);
    root_ = nullptr;
    camera_ = nullptr;
    animator_ = nullptr;
}

}  // namespace game
