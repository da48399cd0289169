// battle/scene/effects/effect_service.h: effect actions by id, and the pool of scene-effect copies by key.
//   IEffectAction* crush = EffectService::Instance().GetEffectAction(EffectIds::ObstacleCrush2);
//   if (crush != nullptr) crush->SpawnRotated(position, {1, 1, 1}, rotation);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/scene/effects/effect_action.h"
#include "core/framework/singleton.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class SceneEffect;

class EffectService : public Singleton<EffectService> {
public:
    // The scene layer effects live under.
    static constexpr int kEffectLayer = 85;
    using LayerSource = std::function<engine::Transform*(int layerId)>;

    // Registers the boss actions (ids 1-4) and the obstacle crush actions (ids 5-7) in id order; each starts
    // loading its template now. Run once at start-up, after the scene layers exist. A second call registers
    // nothing new.
    void Init();

    // Registers an action unless its id is taken (the first registration stays; false then).
    bool AddEffectAction(std::uint32_t id, std::unique_ptr<IEffectAction> action);
    // The action of an id, or nullptr. Callers fetch it once and keep the pointer: actions live as long as
    // the process.
    [[nodiscard]] IEffectAction* GetEffectAction(std::uint32_t id) const;

    // Appends a copy to its key's list (made on first use).
    void AddSceneEffect(const std::string& key, SceneEffect& effect);
    // The first copy of the key whose object is inactive, or nullptr (also for an unknown key).
    [[nodiscard]] SceneEffect* GetFreeSceneEffect(std::string_view key);
    // Destroys every copy listed under each key and empties those lists.
    void DestroySceneEffects(const std::vector<std::string>& keys);
    // Copies listed under a key that are still alive.
    [[nodiscard]] int SceneEffectCount(std::string_view key) const;

    // Where scene layers come from; by default the panel service's layers.
    void SetLayerSource(LayerSource source) { layerSource_ = std::move(source); }
    [[nodiscard]] engine::Transform* Layer(int layerId) const;

private:
    friend class Singleton<EffectService>;
    EffectService() = default;

    std::unordered_map<std::string, std::vector<engine::Handle<SceneEffect>>> sceneEffects_;
    std::map<std::uint32_t, std::unique_ptr<IEffectAction>> actions_;
    LayerSource layerSource_;
};

}  // namespace game
